#include "platform/engine/Physics.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace Engine {

namespace {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// userIndex of the native objects, to tell rigid bodies from loose colliders in a contact.
constexpr int NativeBody = 1;
constexpr int NativeCollider = 2;

// A touch counts this far short of the surfaces, as the narrow phase counts it (metres).
constexpr btScalar TouchReach = 0.02f;
// More than a box's margin and that reach together: a shape farther than this outside a
// sphere cannot touch it.
constexpr btScalar BoundSlack = 0.1f;

// Below these a body counts as still (Bullet's own defaults put slow cars to sleep).
constexpr float SleepLinear = 0.2f;    // metres per second
constexpr float SleepAngular = 0.25f;  // radians per second

struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    bool operator==(const Pose&) const = default;
    btTransform Bt() const { return btTransform(ToBt(rotation), ToBt(position)); }
};

Pose PoseOf(const Transform& t) { return {t.Position(), t.Rotation()}; }

// A shift without a turn: from a body's object to its centre of mass, or back.
btTransform Shift(Vec3 v) { return btTransform(btQuaternion::getIdentity(), ToBt(v)); }

// What a collider's native shape was built from; any change rebuilds it.
struct ShapeKey {
    bool trigger = false;
    Vec3 center{0};
    Vec3 dims{0};  // box size, or the radius in x
    Vec3 scale{1};
    bool operator==(const ShapeKey&) const = default;
};

ShapeKey KeyOf(const Collider& c, Vec3 scale) {
    ShapeKey k{c.isTrigger, c.center, Vec3(0), scale};
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) k.dims = box->size;
    else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) k.dims = Vec3(sphere->radius, 0, 0);
    return k;
}

ShapeKey KeyOf(const Collider& c) { return KeyOf(c, c.GetTransform().LossyScale()); }

// The key again from what the shape was made of, without looking up the collider's type.
ShapeKey KeyOf(const Collider& c, const BoxCollider* box, const SphereCollider* sphere, Vec3 scale) {
    return {c.isTrigger, c.center, box ? box->size.Get() : sphere ? Vec3(sphere->radius, 0, 0) : Vec3(0), scale};
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider& c) {
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
        return std::make_unique<btSphereShape>(std::max(sphere->WorldRadius(), 0.001f));
    Vec3 size = static_cast<const BoxCollider&>(c).size;
    Vec3 half = glm::max(glm::abs(size * c.GetTransform().LossyScale()) * 0.5f, Vec3(0.001f));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner margin.
    float thinnest = std::min({half.x, half.y, half.z});
    if (thinnest < 2 * box->getMargin()) box->setMargin(thinnest * 0.5f);
    return box;
}

// Whether a sphere meets a box or a sphere of the world, each at its world pose.
bool SphereMeets(const btVector3& centre, btScalar radius, const btCollisionShape& shape, const btTransform& pose) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
        return (pose.getOrigin() - centre).length2() <= reach * reach;
    }
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const auto& box = static_cast<const btBoxShape&>(shape);
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    const btVector3 local = pose.invXform(centre);
    btVector3 closest = local;
    closest.setMax(-half);
    closest.setMin(half);
    const btScalar reach = radius + box.getMargin() + TouchReach;
    return (local - closest).length2() <= reach * reach;
}

// How far a shape of the world may move before SphereMeets could answer otherwise: the distance
// to the nearest change of answer, or 0 where the shape lies across the sphere's surface.
btScalar SphereSlack(const btVector3& centre, btScalar radius, const btCollisionShape& shape, const btTransform& pose) {
    const btScalar d = (pose.getOrigin() - centre).length();
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return std::abs(radius + static_cast<const btSphereShape&>(shape).getRadius() - d);
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return BT_LARGE_FLOAT;
    const auto& box = static_cast<const btBoxShape&>(shape);
    const btScalar reach = radius + box.getMargin() + TouchReach;
    const btScalar corner = box.getHalfExtentsWithoutMargin().length();
    if (d <= reach) return reach - d;
    return std::max(d - corner - reach, btScalar(0));
}

// The collider's world pose: its object's, moved by the scaled center.
Pose ColliderPose(const Collider& c) {
    const Transform& t = c.GetTransform();
    return {t.TransformPoint(c.center), t.Rotation()};
}

}  // namespace

struct ColliderState {
    std::uint64_t id = 0;
    ShapeKey key;
    std::unique_ptr<btCollisionShape> shape;
    // Static colliders and triggers have their own object; solid parts of a body do not.
    std::unique_ptr<btCollisionObject> object;
    Body* body = nullptr;
    btTransform offset;  // a trigger of a body: its pose in the body object's frame
    Pose pose;           // a static collider: the pose last pushed to Bullet
    // Its transform's chain version when the pose (a static collider) or the key (a part or a
    // trigger of a body) was last taken: while it stands, neither can have changed.
    std::uint64_t version = 0;
    const BoxCollider* box = nullptr;  // the collider as what it is
    const SphereCollider* sphere = nullptr;
    // A sphere trigger of a body: kept out of Bullet's world and met directly (see MeetSpheres).
    bool direct = false;
};

struct BodyState {
    PhysicsWorld::Impl* world = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> parts;     // solid colliders, children of the compound in order
    std::vector<Collider*> triggers;  // trigger colliders that follow the body
    bool inWorld = false;
    bool moved = false;           // has been faster than the sleep thresholds
    bool pushedLastStep = false;  // kinematic: its object moved before the last step
    bool stepped = false;         // has been through a step
    float mass = 0;
    bool kinematic = false;
    Vec3 centerOfMass{0};
    Pose pose;  // the object's pose as last written back or pushed
    std::uint64_t poseVersion = 0;  // the object's chain version when pose was taken
    btVector3 velocityBeforeStep{0, 0, 0};
    std::uint32_t place = 0;  // in the world's list of bodies, as the spheres last met them
    // A sphere round the compound's parts, in the body's native frame.
    btVector3 boundCentre{0, 0, 0};
    btScalar boundRadius = 0;
};

struct PreStepHooks {
    std::vector<std::pair<std::uint64_t, std::function<void(double)>>> list;
    std::uint64_t nextId = 1;
};

namespace {
// Bullet keeps pools of 4,096 contact manifolds and pair algorithms per world, some 4.4 MB; a
// city's world has a few hundred at most, and more than the pool holds come from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}
}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s) : scene(s) {
        world.setInternalTickCallback(RunPreSteps, this, true);
        world.setGravity(ToBt(appliedGravity));
        // Objects that did not move keep their bounds; the step pushes the ones that did.
        world.setForceUpdateAllAabbs(false);
    }
    ~Impl();

    // Touching pairs after the last step, keyed by the two collider ids (smaller first).
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct Contact {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        Vec3 point{0}, normal{0};  // normal from b towards a
        Vec3 velocityAB{0};        // a's velocity minus b's
    };
    struct Pair {
        PairKey key;
        Contact contact;
        int order = 0;  // of its manifold
    };
    struct Event {
        enum Kind { Entered, Left, Touched } kind;
        Ref<Collider> a, b;
        Contact contact;
        PairKey key;
    };
    // A sphere trigger of a body touching a collider of another body; ia and ib are the places
    // of their bodies in the list of bodies, which stands while no body comes or goes.
    struct SphereTouch {
        PairKey key;
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint32_t ia = 0, ib = 0;
        bool operator<(const SphereTouch& o) const { return key < o.key; }
    };

    void EnableCollider(Collider& c);
    void DisableCollider(Collider& c);
    void EnableBody(Body& b);
    void DisableBody(Body& b);
    void RebuildCollider(Collider& c);

    std::unique_ptr<ColliderState> NewColliderState(Collider& c);
    void AddLoose(Collider& c, Body* body);
    void Join(Collider& c, Body& b);
    void Collect(Body& b, SceneObject& o);
    void BuildBody(Body& b);
    void DropContacts(std::uint64_t colliderId);

    void SyncBeforeStep();
    bool SyncLoose(Collider& c, bool anyStaticMoved, bool settingsChanged);
    bool SyncFollower(Collider& c, bool settingsChanged);
    void MeetSpheres();
    void WriteBack();
    void Report();
    bool Resolve(const btCollisionObject* o, int childIndex, Collider*& out) const;
    void Deliver(const Event& e);
    void DeliverSide(Collider& self, Collider& other, const Event& e, bool sideA);

    static void RunPreSteps(btDynamicsWorld* world, btScalar step) {
        auto& hooks = static_cast<Impl*>(world->getWorldUserInfo())->preSteps->list;
        for (auto& h : hooks) h.second(step);
    }

    Scene& scene;
    std::shared_ptr<PreStepHooks> preSteps = std::make_shared<PreStepHooks>();
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape empty;  // the shape of a body with no solid collider
    Vec3 appliedGravity{0, -9.81f, 0};
    std::vector<Body*> bodies;     // in the world
    std::vector<Collider*> loose;  // colliders with an object of their own in the world
    std::vector<Collider*> followers;   // those of them that follow a body (its triggers)
    std::uint64_t seenSettingChanges = 0;  // ColliderSettings::Changes() at the last step
    // The static colliders by their transform, and the step's lists of what moved.
    std::unordered_multimap<const Transform*, Collider*> statics;
    std::vector<Transform*> movedTransforms;
    std::vector<Collider*> movedStatics;
    std::vector<std::unique_ptr<btCollisionShape>> replaced;  // a body's old shapes while it is rebuilt
    std::uint64_t nextId = 1;

    // Touching pairs after the last step, sorted by key; the step's own lists are kept here so
    // that a step allocates nothing once they have grown.
    std::vector<Pair> contacts;
    std::vector<Pair> found;
    std::vector<Event> events;

    // Sphere triggers of bodies (a prop's sphere of a hundred metres holds every body of a
    // district) meet the colliders of the other bodies here instead of in Bullet's broad and
    // narrow phase, before each step with the poses the step starts from, as Bullet would.
    std::vector<Collider*> spheres;
    std::vector<SphereTouch> sphereTouches;  // sorted by key
    std::vector<SphereTouch> sphereNew, sphereNext;
    std::vector<Event> sphereEvents;  // found before the step, delivered after it with the others
    std::vector<std::uint32_t> awakeBodies;
    // The awake bodies at the last step that changed a look, and whether it looked at every pair.
    std::vector<std::uint32_t> awakeLast;
    bool spheresLastAll = true;
    // A sphere's last look at the awake bodies, while its own body sleeps: what it found, how far
    // the points its answers hang on may move before any answer could change, and where those
    // points stood (each awake body's bound centre, then its triggers' centres, as in
    // awakePoints).
    struct SphereLook {
        std::vector<SphereTouch> found;
        btScalar slack = 0;
        std::vector<btVector3> from;
    };
    std::vector<SphereLook> looks;  // by place in the list of spheres
    std::vector<btVector3> awakePoints;
    std::vector<SphereTouch> lookNew;
    std::vector<char> bodyAwake;  // by place in the list of bodies
    bool spheresStale = true;  // a collider or body came or went: every pair is looked at anew
};

PhysicsWorld::Impl& PhysicsWorld::Of(const Component& c) { return *c.GetScene().Physics()._impl; }

// ---- colliders ----

Collider::Collider() { _callsFrame = false; }
Collider::~Collider() {
    if (_state) PhysicsWorld::Of(*this).DisableCollider(*this);
}

Body* Collider::AttachedBody() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (auto* b = t->Owner().Get<Body>()) return b;
    return nullptr;
}

void Collider::OnEnabled() { PhysicsWorld::Of(*this).EnableCollider(*this); }
void Collider::OnDisabled() { PhysicsWorld::Of(*this).DisableCollider(*this); }

float SphereCollider::WorldRadius() const {
    Vec3 s = GetTransform().LossyScale();
    return radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

std::unique_ptr<ColliderState> PhysicsWorld::Impl::NewColliderState(Collider& c) {
    auto s = std::make_unique<ColliderState>();
    s->id = nextId++;
    s->key = KeyOf(c);
    s->version = c.GetTransform().ChainVersion();
    s->box = dynamic_cast<const BoxCollider*>(&c);
    s->sphere = dynamic_cast<const SphereCollider*>(&c);
    s->shape = MakeShape(c);
    s->shape->setUserPointer(&c);
    return s;
}

void PhysicsWorld::Impl::EnableCollider(Collider& c) {
    if (c._state) return;  // its body, enabled first, took it in already
    Body* b = c.AttachedBody();
    if (!b) {
        c._state = NewColliderState(c);
        AddLoose(c, nullptr);
        return;
    }
    BodyState* bs = b->_state.get();
    if (!bs || !bs->inWorld) return;  // joins when its body is enabled
    Join(c, *b);
    if (!c.isTrigger) BuildBody(*b);
}

// A trigger follows the body; a solid collider becomes one of its parts (the caller rebuilds it).
void PhysicsWorld::Impl::Join(Collider& c, Body& b) {
    c._state = NewColliderState(c);
    if (c.isTrigger) {
        AddLoose(c, &b);
    } else {
        c._state->body = &b;
        b._state->parts.push_back(&c);
    }
}

// A static collider, or a trigger (static, or following its body).
void PhysicsWorld::Impl::AddLoose(Collider& c, Body* body) {
    ColliderState& s = *c._state;
    s.body = body;
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setUserPointer(&c);
    s.object->setUserIndex(NativeCollider);
    int flags = c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    int group = btBroadphaseProxy::StaticFilter;
    int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    if (body) {
        Pose bodyPose = PoseOf(body->GetTransform());
        s.offset = bodyPose.Bt().inverse() * ColliderPose(c).Bt();
        s.object->setWorldTransform(bodyPose.Bt() * s.offset);
        s.object->setIgnoreCollisionCheck(body->_state->rigid.get(), true);
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        group = btBroadphaseProxy::KinematicFilter;
        // A trigger reports only colliders of bodies: leaving the static ones out of its pairs
        // keeps a large trigger (a prop's sphere of a hundred metres) from testing every wall.
        mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
        body->_state->triggers.push_back(&c);
        followers.push_back(&c);
        spheresStale = true;
        if (s.sphere) {
            s.direct = true;
            s.object->setCollisionFlags(flags);
            spheres.push_back(&c);
            loose.push_back(&c);
            return;
        }
    } else {
        s.pose = ColliderPose(c);
        s.version = c.GetTransform().ChainVersion();
        c.GetTransform().WatchStatic(1);
        statics.emplace(&c.GetTransform(), &c);
        s.object->setWorldTransform(s.pose.Bt());
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Bullet refreshes the bounds of every awake object each step; a static one is moved
        // only by the game, which refreshes them itself. Pairs with an awake body still collide.
        s.object->setActivationState(ISLAND_SLEEPING);
    }
    s.object->setCollisionFlags(flags);
    world.addCollisionObject(s.object.get(), group, mask);
    loose.push_back(&c);
}

void PhysicsWorld::Impl::DisableCollider(Collider& c) {
    ColliderState* s = c._state.get();
    if (!s) return;
    DropContacts(s->id);
    Body* body = s->body;
    if (s->object) {
        if (s->direct) std::erase(spheres, &c);
        else world.removeCollisionObject(s->object.get());
        if (!body) {
            c.GetTransform().WatchStatic(-1);
            for (auto [at, end] = statics.equal_range(&c.GetTransform()); at != end; ++at)
                if (at->second == &c) {
                    statics.erase(at);
                    break;
                }
        }
        std::erase(loose, &c);
        if (body) {
            std::erase(body->_state->triggers, &c);
            std::erase(followers, &c);
        }
        c._state.reset();
    } else if (body) {
        std::erase(body->_state->parts, &c);
        c._state.reset();
        BuildBody(*body);
    }
}

void PhysicsWorld::Impl::RebuildCollider(Collider& c) {
    DisableCollider(c);
    EnableCollider(c);
}

void PhysicsWorld::Impl::DropContacts(std::uint64_t colliderId) {
    auto involves = [&](const auto& p) { return p.key.first == colliderId || p.key.second == colliderId; };
    std::erase_if(contacts, involves);
    std::erase_if(sphereTouches, involves);
    std::erase_if(sphereEvents, involves);
    spheresStale = true;
}

// ---- bodies ----

Body::Body() = default;
Body::~Body() {
    if (_state && _state->inWorld) _state->world->DisableBody(*this);
}

void Body::OnEnabled() { PhysicsWorld::Of(*this).EnableBody(*this); }
void Body::OnDisabled() { PhysicsWorld::Of(*this).DisableBody(*this); }

void PhysicsWorld::Impl::EnableBody(Body& b) {
    if (!b._state) {
        b._state = std::make_unique<BodyState>();
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &empty);
        info.m_linearSleepingThreshold = SleepLinear;
        info.m_angularSleepingThreshold = SleepAngular;
        b._state->rigid = std::make_unique<btRigidBody>(info);
        b._state->rigid->setUserPointer(&b);
        b._state->rigid->setUserIndex(NativeBody);
    }
    BodyState& s = *b._state;
    if (s.inWorld) return;
    s.world = this;
    s.id = nextId++;
    s.inWorld = true;
    s.moved = false;
    bodies.push_back(&b);
    Collect(b, b.Owner());
    BuildBody(b);
}

// Takes in the enabled colliders of the body's tree, also those that stood alone until now.
void PhysicsWorld::Impl::Collect(Body& b, SceneObject& o) {
    if (&o != &b.Owner() && o.Has<Body>()) return;
    for (std::size_t i = 0; i < o.Components().size(); ++i) {
        auto* c = dynamic_cast<Collider*>(o.Components()[i].get());
        if (!c || !PhysicsWorld::Live(*c)) continue;
        if (c->_state) DisableCollider(*c);
        Join(*c, b);
    }
    for (auto* child : o.GetTransform().Children()) Collect(b, child->Owner());
}

// (Re)makes the compound shape and mass of the body from its parts and puts it in the world.
void PhysicsWorld::Impl::BuildBody(Body& b) {
    BodyState& s = *b._state;
    btRigidBody& rigid = *s.rigid;
    if (rigid.getBroadphaseHandle()) world.removeRigidBody(&rigid);
    spheresStale = true;
    s.mass = b.mass;
    s.kinematic = b.kinematic;
    s.centerOfMass = b.centerOfMass;
    s.pose = PoseOf(b.GetTransform());
    s.poseVersion = b.GetTransform().ChainVersion();
    const btTransform toCenter = Shift(s.centerOfMass);
    btTransform bodyPose = s.pose.Bt();

    std::unique_ptr<btCompoundShape> compound;
    if (!s.parts.empty()) {
        compound = std::make_unique<btCompoundShape>(s.parts.size() > 8);
        for (Collider* c : s.parts) {
            btTransform local = toCenter.inverse() * bodyPose.inverse() * ColliderPose(*c).Bt();
            compound->addChildShape(local, c->_state->shape.get());
        }
        compound->getBoundingSphere(s.boundCentre, s.boundRadius);
    }
    float mass = s.kinematic ? 0 : std::max(s.mass, 0.f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
        if (compound) compound->calculateLocalInertia(mass, inertia);
        else inertia = btVector3(1, 1, 1) * (mass * 0.1f);
    }
    rigid.setCollisionShape(compound ? static_cast<btCollisionShape*>(compound.get()) : &empty);
    s.compound = std::move(compound);
    rigid.setMassProps(mass, inertia);
    rigid.updateInertiaTensor();
    int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (s.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(flags);
    rigid.setWorldTransform(bodyPose * toCenter);
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    if (s.kinematic) {
        rigid.forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(&rigid, btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
    } else {
        rigid.forceActivationState(b.startAsleep && !s.stepped ? ISLAND_SLEEPING : ACTIVE_TAG);
        rigid.setDeactivationTime(0);
        world.addRigidBody(&rigid);
    }
}

void PhysicsWorld::Impl::DisableBody(Body& b) {
    BodyState* s = b._state.get();
    if (!s || !s->inWorld) return;
    world.removeRigidBody(s->rigid.get());
    s->inWorld = false;
    std::erase(bodies, &b);
    for (Collider* c : s->parts) {
        DropContacts(c->_state->id);
        c->_state.reset();
    }
    s->parts.clear();
    while (!s->triggers.empty()) DisableCollider(*s->triggers.back());
    s->rigid->setCollisionShape(&empty);
    s->compound.reset();
}

Vec3 Body::Velocity() const { return _state ? FromBt(_state->rigid->getLinearVelocity()) : Vec3(0); }

void Body::SetVelocity(Vec3 v) {
    if (!_state || kinematic) return;
    _state->rigid->setLinearVelocity(ToBt(v));
    _state->rigid->activate(true);
}

Vec3 Body::AngularVelocity() const { return _state ? FromBt(_state->rigid->getAngularVelocity()) : Vec3(0); }

void Body::SetAngularVelocity(Vec3 v) {
    if (!_state || kinematic) return;
    _state->rigid->setAngularVelocity(ToBt(v));
    _state->rigid->activate(true);
}

bool Body::IsAsleep() const {
    if (!_state || !_state->inWorld) return true;
    if (_state->kinematic) return !_state->pushedLastStep;
    return !_state->rigid->isActive() || !_state->moved;
}

void Body::AddForce(Vec3 force) {
    if (!_state || !_state->inWorld || kinematic) return;
    _state->rigid->applyCentralForce(ToBt(force));
    _state->rigid->activate(true);
}

void Body::MoveTo(Vec3 position, Quat rotation) {
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(rotation);
    if (!_state || !_state->inWorld) return;
    BodyState& s = *_state;
    s.pose = PoseOf(GetTransform());
    s.poseVersion = GetTransform().ChainVersion();
    btTransform t = s.pose.Bt() * Shift(s.centerOfMass);
    s.rigid->setWorldTransform(t);
    s.rigid->setInterpolationWorldTransform(t);
    if (!s.kinematic) s.rigid->activate(true);
}

btRigidBody* Body::Native() const { return _state ? _state->rigid.get() : nullptr; }

// ---- the step ----

PhysicsWorld::PhysicsWorld(Scene& scene) : _impl(std::make_unique<Impl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld::Impl::~Impl() {
    while (!bodies.empty()) DisableBody(*bodies.back());
    while (!loose.empty()) DisableCollider(*loose.back());
}

btDiscreteDynamicsWorld& PhysicsWorld::Native() { return _impl->world; }

PreStepHook PhysicsWorld::AddPreStep(std::function<void(double)> hook) {
    PreStepHook hold;
    hold._hooks = _impl->preSteps;
    hold._id = _impl->preSteps->nextId++;
    _impl->preSteps->list.emplace_back(hold._id, std::move(hook));
    return hold;
}

PreStepHook& PreStepHook::operator=(PreStepHook&& o) noexcept {
    if (this != &o) {
        Remove();
        _hooks = std::move(o._hooks);
        _id = std::exchange(o._id, 0);
    }
    return *this;
}

void PreStepHook::Remove() {
    if (auto hooks = _hooks.lock())
        std::erase_if(hooks->list, [&](const auto& h) { return h.first == _id; });
    _hooks.reset();
    _id = 0;
}

void PhysicsWorld::Step(double seconds) {
    Impl& w = *_impl;
    if (gravity != w.appliedGravity) {
        w.appliedGravity = gravity;
        w.world.setGravity(ToBt(gravity));
    }
    w.SyncBeforeStep();
    w.world.stepSimulation(btScalar(seconds), 0);
    w.WriteBack();
    w.Report();
}

// Pushes what the game changed since the last step: shape settings, body settings, kinematic
// and static objects that moved, and dynamic bodies the game moved by hand.
// Pushes a loose collider's pose and shape; true when it was made anew (and moved to the end of
// the loose list).
bool PhysicsWorld::Impl::SyncLoose(Collider& c, bool anyStaticMoved, bool settingsChanged) {
    ColliderState& s = *c._state;
    if (s.body) return SyncFollower(c, settingsChanged);
    if (!anyStaticMoved) {
        if (KeyOf(c, s.box, s.sphere, s.key.scale) == s.key) return false;
    }
    const std::uint64_t version = c.GetTransform().ChainVersion();
    const bool moved = version != s.version;
    if (KeyOf(c, s.box, s.sphere, moved ? c.GetTransform().LossyScale() : s.key.scale) != s.key) {
        RebuildCollider(c);
        return true;
    }
    if (!moved) return false;
    s.version = version;
    Pose now = ColliderPose(c);
    if (now == s.pose) return false;
    s.pose = now;
    s.object->setWorldTransform(now.Bt());
    world.updateSingleAabb(s.object.get());
    return false;
}

// A trigger of a body. While neither its transforms nor a collider setting changed, its shape
// and its pose are what they were: only its sleep follows the body's.
bool PhysicsWorld::Impl::SyncFollower(Collider& c, bool settingsChanged) {
    ColliderState& s = *c._state;
    const std::uint64_t version = c.GetTransform().ChainVersion();
    const bool moved = version != s.version;
    if ((moved || settingsChanged) &&
        KeyOf(c, s.box, s.sphere, moved ? c.GetTransform().LossyScale() : s.key.scale) != s.key) {
        RebuildCollider(c);
        return true;
    }
    if (s.direct) {
        if (moved) s.object->setWorldTransform(s.body->_state->pose.Bt() * s.offset);
        s.version = version;
        return false;
    }
    // A trigger sleeps with its body: Bullet then leaves its bounds alone, which matters for a
    // large one, and it still meets the awake bodies that come into it.
    const bool awake = s.body->_state->rigid->isActive();
    if (moved && (awake || s.object->getActivationState() != ISLAND_SLEEPING)) {
        s.object->setWorldTransform(s.body->_state->pose.Bt() * s.offset);
        world.updateSingleAabb(s.object.get());
        s.version = version;
    }
    s.object->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
    return false;
}

void PhysicsWorld::Impl::SyncBeforeStep() {
    // A collider whose transforms did not change keeps its scale unread, and one whose settings
    // did not change either keeps its shape.
    const std::uint64_t settingChanges = ColliderSettings::Changes();
    const bool settingsChanged = settingChanges != seenSettingChanges;
    seenSettingChanges = settingChanges;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Body& b = *bodies[i];
        BodyState& s = *b._state;
        bool rebuild = s.mass != b.mass || s.kinematic != b.kinematic || s.centerOfMass != b.centerOfMass;
        for (Collider* c : s.parts) {
            ColliderState& cs = *c->_state;
            const std::uint64_t version = c->GetTransform().ChainVersion();
            const bool moved = version != cs.version;
            if (!moved && !settingsChanged) continue;
            cs.version = version;
            const ShapeKey k = KeyOf(*c, cs.box, cs.sphere, moved ? c->GetTransform().LossyScale() : cs.key.scale);
            if (k == cs.key) continue;
            if (k.trigger) {
                // Leaves the compound and comes back as a trigger of its own.
                RebuildCollider(*c);
                break;
            }
            cs.key = k;
            replaced.push_back(std::exchange(cs.shape, MakeShape(*c)));  // held until rebuilt
            cs.shape->setUserPointer(c);
            rebuild = true;
        }
        if (rebuild) BuildBody(b);
        replaced.clear();
        const std::uint64_t version = b.GetTransform().ChainVersion();
        s.pushedLastStep = false;
        if (version == s.poseVersion) continue;
        s.poseVersion = version;
        Pose now = PoseOf(b.GetTransform());
        s.pushedLastStep = now != s.pose;
        if (!s.pushedLastStep) continue;
        s.pose = now;
        btTransform t = now.Bt() * Shift(s.centerOfMass);
        s.rigid->setWorldTransform(t);
        world.updateSingleAabb(s.rigid.get());
        if (!s.kinematic) {
            s.rigid->setInterpolationWorldTransform(t);
            s.rigid->activate(true);
        }
    }
    for (Body* b : bodies) {
        b->_state->velocityBeforeStep = b->_state->rigid->getLinearVelocity();
        b->_state->stepped = true;
    }

    // A static collider whose transforms did not change keeps its pose and scale unread: only
    // those on the transforms that moved are looked at (a city holds a thousand, and its coins
    // turn), all of them when a collider's setting changed or a transform above them moved.
    // Triggers that follow a body are looked at every step.
    bool scanAll = settingsChanged;
    Transform::TakeStaticMoves(movedTransforms);
    movedStatics.clear();
    for (Transform* t : movedTransforms) {
        int n = 0;
        for (auto [at, end] = statics.equal_range(t); at != end; ++at, ++n) movedStatics.push_back(at->second);
        if (n != t->StaticBelow()) scanAll = true;
    }
    const bool anyStaticMoved = !movedTransforms.empty();
    std::vector<Collider*>& list = scanAll ? loose : followers;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (SyncLoose(*list[i], anyStaticMoved, settingsChanged)) --i;  // re-added at the end of the list
    if (!scanAll)
        for (Collider* c : movedStatics)
            if (c->_state) SyncLoose(*c, true, settingsChanged);
    MeetSpheres();
}

// What Bullet would find for the sphere triggers: each meets the solid parts and the triggers
// of every other body. A pair of two sleeping bodies keeps what it was, as Bullet leaves such
// a pair alone: while only the car moves, a step looks at the car's few colliders alone, and
// the list of touches changes only when one begins or ends.
void PhysicsWorld::Impl::MeetSpheres() {
    const bool all = std::exchange(spheresStale, false);
    awakeBodies.clear();
    bodyAwake.resize(bodies.size());
    awakePoints.clear();
    for (std::uint32_t i = 0; i < bodies.size(); ++i) {
        BodyState& bs = *bodies[i]->_state;
        bs.place = i;
        bodyAwake[i] = all || bs.rigid->isActive();
        if (!bodyAwake[i]) continue;
        awakeBodies.push_back(i);
        awakePoints.push_back(bs.rigid->getWorldTransform() * bs.boundCentre);
        for (Collider* t : bs.triggers) awakePoints.push_back(t->_state->object->getWorldTransform().getOrigin());
    }
    // A sphere's last look stands while the same bodies are awake (neither that step nor this one
    // looking at every pair) and each of their points moved less than its slack, with a
    // centimetre to spare for rounding: no answer can have changed.
    const bool keep = !all && !spheresLastAll && awakeBodies == awakeLast;
    constexpr btScalar Spare = 0.01f;
    auto stands = [&](const SphereLook& look) {
        const btScalar room = look.slack - Spare;
        if (room <= 0 || look.from.size() != awakePoints.size()) return false;
        for (std::size_t i = 0; i < awakePoints.size(); ++i)
            if ((awakePoints[i] - look.from[i]).length2() >= room * room) return false;
        return true;
    };
    looks.resize(spheres.size());
    // A look taken again that finds what it found before changes nothing either.
    bool changed = !keep;
    for (std::size_t k = 0; k < spheres.size(); ++k) {
        Collider* sc = spheres[k];
        const ColliderState& s = *sc->_state;
        const std::uint32_t own = s.body->_state->place;
        SphereLook& look = looks[k];
        if (keep && !bodyAwake[own] && stands(look)) continue;
        const btVector3 centre = s.object->getWorldTransform().getOrigin();
        const btScalar radius = static_cast<const btSphereShape&>(*s.shape).getRadius();
        btScalar slack = bodyAwake[own] ? 0 : BT_LARGE_FLOAT;
        lookNew.clear();
        auto meet = [&](std::uint32_t place) {
            const BodyState& bs = *bodies[place]->_state;
            auto touch = [&](Collider* other) {
                const std::uint64_t id = other->_state->id;
                if (s.id < id) lookNew.push_back({{s.id, id}, sc, other, own, place});
                else lookNew.push_back({{id, s.id}, other, sc, place, own});
            };
            if (bs.compound) {
                // A body wholly inside the sphere touches it with every part, one wholly
                // outside with none; only one across its surface is looked at part by part.
                const btTransform& pose = bs.rigid->getWorldTransform();
                const btScalar d = (pose * bs.boundCentre - centre).length();
                const int n = bs.compound->getNumChildShapes();
                if (d + bs.boundRadius <= radius) {
                    slack = std::min(slack, radius - d - bs.boundRadius);
                    for (int i = 0; i < n; ++i) touch(bs.parts[static_cast<std::size_t>(i)]);
                } else if (d - bs.boundRadius <= radius + BoundSlack) {
                    slack = 0;
                    for (int i = 0; i < n; ++i)
                        if (SphereMeets(centre, radius, *bs.compound->getChildShape(i), pose * bs.compound->getChildTransform(i)))
                            touch(bs.parts[static_cast<std::size_t>(i)]);
                } else {
                    slack = std::min(slack, d - bs.boundRadius - radius - BoundSlack);
                }
            }
            for (Collider* t : bs.triggers) {
                const ColliderState& ts = *t->_state;
                if (ts.direct && ts.id < s.id) continue;  // that sphere looks at this pair
                slack = std::min(slack, SphereSlack(centre, radius, *ts.shape, ts.object->getWorldTransform()));
                if (SphereMeets(centre, radius, *ts.shape, ts.object->getWorldTransform())) touch(t);
            }
        };
        if (bodyAwake[own]) {
            for (std::uint32_t place = 0; place < bodies.size(); ++place)
                if (place != own) meet(place);
        } else {
            for (std::uint32_t place : awakeBodies) meet(place);
        }
        if (!std::equal(lookNew.begin(), lookNew.end(), look.found.begin(), look.found.end(),
                        [](const SphereTouch& x, const SphereTouch& y) { return x.key == y.key; }))
            changed = true;
        look.found.swap(lookNew);
        look.slack = slack;
        look.from.assign(awakePoints.begin(), awakePoints.end());
    }
    // Every look found what it found at the last step, with the same bodies awake: what was
    // looked at again then is looked at again now and found as it was, and nothing began or ended.
    if (!changed) return;
    spheresLastAll = all;
    awakeLast.assign(awakeBodies.begin(), awakeBodies.end());
    sphereNew.clear();
    for (const SphereLook& look : looks) sphereNew.insert(sphereNew.end(), look.found.begin(), look.found.end());
    std::sort(sphereNew.begin(), sphereNew.end());

    // The touches looked at again against what they were: usually the same. After a body came
    // or went (all) the places the old touches hold are stale, and every one is looked at.
    auto again = [&](const SphereTouch& t) { return all || bodyAwake[t.ia] || bodyAwake[t.ib]; };
    bool same = true;
    std::size_t j = 0;
    for (const SphereTouch& t : sphereTouches) {
        if (!again(t)) continue;
        if (j == sphereNew.size() || sphereNew[j].key != t.key) {
            same = false;
            break;
        }
        ++j;
    }
    if (same && j == sphereNew.size()) return;

    sphereNext.clear();
    auto event = [&](Event::Kind kind, const SphereTouch& t) {
        sphereEvents.push_back({kind, t.a, t.b, Contact{t.a, t.b, true}, t.key});
    };
    std::size_t i = 0;
    j = 0;
    while (i < sphereTouches.size() || j < sphereNew.size()) {
        if (j == sphereNew.size() || (i < sphereTouches.size() && sphereTouches[i].key < sphereNew[j].key)) {
            const SphereTouch& old = sphereTouches[i++];
            if (again(old)) event(Event::Left, old);
            else sphereNext.push_back(old);
        } else {
            if (i == sphereTouches.size() || sphereNew[j].key < sphereTouches[i].key) event(Event::Entered, sphereNew[j]);
            else ++i;
            sphereNext.push_back(sphereNew[j++]);
        }
    }
    sphereTouches.swap(sphereNext);
}

void PhysicsWorld::Impl::WriteBack() {
    for (Body* b : bodies) {
        BodyState& s = *b->_state;
        btRigidBody& rigid = *s.rigid;
        if (s.kinematic || rigid.isStaticObject() || !rigid.isActive()) continue;
        if (rigid.getLinearVelocity().length() > SleepLinear || rigid.getAngularVelocity().length() > SleepAngular)
            s.moved = true;
        btTransform t = rigid.getWorldTransform() * Shift(-s.centerOfMass);
        Transform& tf = b->GetTransform();
        tf.SetPosition(FromBt(t.getOrigin()));
        tf.SetRotation(FromBt(t.getRotation()));
        // Read back: a parented object does not return exactly what was set.
        s.pose = PoseOf(tf);
        s.poseVersion = tf.ChainVersion();
    }
}

bool PhysicsWorld::Impl::Resolve(const btCollisionObject* o, int childIndex, Collider*& out) const {
    if (o->getUserIndex() == NativeCollider) {
        out = static_cast<Collider*>(o->getUserPointer());
        return true;
    }
    auto* shape = o->getCollisionShape();
    if (o->getUserIndex() != NativeBody || !shape->isCompound()) return false;
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return false;
    out = static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
    return true;
}

void PhysicsWorld::Impl::Report() {
    found.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        int deepest = 0;
        for (int j = 1; j < m->getNumContacts(); ++j)
            if (m->getContactPoint(j).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = j;
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        Collider *a = nullptr, *b = nullptr;
        if (!Resolve(m->getBody0(), pt.m_index0, a) || !Resolve(m->getBody1(), pt.m_index1, b)) continue;
        ColliderState &sa = *a->_state, &sb = *b->_state;
        if (sa.body == sb.body) continue;  // the same body's own parts, or two static colliders
        bool trigger = a->isTrigger || b->isTrigger;
        auto dynamic = [](Body* body) { return body && !body->_state->kinematic && body->_state->mass > 0; };
        if (!trigger && !dynamic(sa.body) && !dynamic(sb.body)) continue;
        if (a->Owner().IsPendingDestroy() || b->Owner().IsPendingDestroy()) continue;
        Contact c{a, b, trigger, FromBt(pt.getPositionWorldOnB()), FromBt(pt.m_normalWorldOnB), Vec3(0)};
        Vec3 va = sa.body ? FromBt(sa.body->_state->velocityBeforeStep) : Vec3(0);
        Vec3 vb = sb.body ? FromBt(sb.body->_state->velocityBeforeStep) : Vec3(0);
        c.velocityAB = va - vb;
        if (sa.id > sb.id) {
            std::swap(c.a, c.b);
            c.normal = -c.normal;
            c.velocityAB = -c.velocityAB;
        }
        found.push_back({PairKey{std::min(sa.id, sb.id), std::max(sa.id, sb.id)}, c, i});
    }
    // Of two manifolds of one pair the first counts.
    std::sort(found.begin(), found.end(),
              [](const Pair& x, const Pair& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
    found.erase(std::unique(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                found.end());

    // Both lists are sorted: what is new comes in order of its key, then what ended; the
    // spheres' touches among them.
    events.clear();
    for (const Event& e : sphereEvents)
        if (e.kind != Event::Left) events.push_back(e);
    for (std::size_t i = 0, j = 0; i < found.size(); ++i) {
        while (j < contacts.size() && contacts[j].key < found[i].key) ++j;
        if (j < contacts.size() && contacts[j].key == found[i].key) continue;
        const Contact& c = found[i].contact;
        events.push_back({c.trigger ? Event::Entered : Event::Touched, c.a, c.b, c, found[i].key});
    }
    auto byKey = [](const Event& x, const Event& y) { return x.key < y.key; };
    std::sort(events.begin(), events.end(), byKey);
    const std::size_t began = events.size();
    for (const Event& e : sphereEvents)
        if (e.kind == Event::Left) events.push_back(e);
    for (std::size_t i = 0, j = 0; i < contacts.size(); ++i) {
        const Contact& c = contacts[i].contact;
        if (!c.trigger) continue;
        while (j < found.size() && found[j].key < contacts[i].key) ++j;
        if (j < found.size() && found[j].key == contacts[i].key) continue;
        events.push_back({Event::Left, c.a, c.b, c, contacts[i].key});
    }
    std::sort(events.begin() + static_cast<std::ptrdiff_t>(began), events.end(), byKey);
    sphereEvents.clear();
    contacts.swap(found);
    for (std::size_t i = 0; i < events.size(); ++i) Deliver(events[i]);
}

void PhysicsWorld::Impl::Deliver(const Event& e) {
    // Each side is checked anew: a callback may hide or destroy either object.
    auto valid = [&] { return e.a && e.b && e.a->_state && e.b->_state; };
    if (!valid() || e.a->Owner().IsPendingDestroy() || e.b->Owner().IsPendingDestroy()) return;
    DeliverSide(*e.a, *e.b, e, true);
    if (valid()) DeliverSide(*e.b, *e.a, e, false);
}

// To every enabled component of self's object and of the object carrying its body.
void PhysicsWorld::Impl::DeliverSide(Collider& self, Collider& other, const Event& e, bool sideA) {
    std::vector<Ref<Component>> receivers;
    auto gather = [&](SceneObject& o) {
        if (o.IsPendingDestroy()) return;
        for (auto& c : o.Components()) receivers.emplace_back(c.get());
    };
    gather(self.Owner());
    Body* body = self._state->body;
    if (body && &body->Owner() != &self.Owner()) gather(body->Owner());

    Hit hit;
    if (e.kind == Event::Touched) {
        Body* otherBody = other._state->body;
        hit = {&self, &other, otherBody ? &otherBody->Owner() : &other.Owner(), e.contact.point,
               sideA ? e.contact.normal : -e.contact.normal, sideA ? e.contact.velocityAB : -e.contact.velocityAB};
    }
    Ref<Collider> otherRef(&other);
    for (auto& r : receivers) {
        Component* c = r.Get();
        if (!c || !PhysicsWorld::Live(*c) || c->Owner().IsPendingDestroy() || !otherRef) continue;
        switch (e.kind) {
            case Event::Entered: PhysicsWorld::SendEntered(*c, other); break;
            case Event::Left: PhysicsWorld::SendLeft(*c, other); break;
            case Event::Touched: PhysicsWorld::SendHit(*c, hit); break;
        }
    }
}

}  // namespace Engine

// The simulation headless on the fixed step: the whole `parking --demo` (boot, the garage's
// buttons, the ten levels parked by the autopilot, back to the garage, two minutes of free drive),
// two minutes of free drive alone, and beside them Bullet alone stepping a copy of the same free
// drive's world: every object of the city's physics world copied into a world of its own, the
// same car with the same wheel rays, fed the wheels' forces, brakes and steering the game gave
// at each step. The counter is simulated game seconds per wall second: the game's rows divided
// by Bullet's is our share of the work.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "DemoCareer.h"
#include "content/Content.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/kit/Autopilot.h"
#include "platform/kit/VehicleController.h"
#include "platform/kit/WheelRays.h"
#include "scenes/game/Registry.h"

namespace {

using Clock = std::chrono::steady_clock;
// Both free-drive rows use this one span, so the game's figure and Bullet's cover the same stretch
// of driving.
constexpr double FreeDriveSeconds = 120;

const Ravelo::Content& GameContent() {
    // A function-local static: the content is read on the first call and shared by every later
    // one, so no iteration after that pays for loading.
    static const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    return content;
}

void CareerDemo(benchmark::State& state) {
    double simulated = 0;
    const Ravelo::Content& content = GameContent();
    for (auto _ : state) {
        // Each iteration gets an empty store, so no career starts from the progress of the one
        // before. SetPrefs is handed a plain pointer and the store stays owned here.
        auto store = Engine::PreferenceStore::InMemory();
        Engine::SetPrefs(store.get());
        std::ostringstream out;
        int status = 0;
        {
            // The block ends the runtime before the preferences are unset and the store dies, so
            // its teardown still finds them in place.
            Engine::Runtime runtime;
            Ravelo::Scenes::RegisterGameScenes(runtime, content);
            runtime.Start(Ravelo::Scenes::FirstScene);
            const double start = Engine::Time::Now();
            status = App::RunCareerDemo(runtime, out, content.LevelCount());
            // The difference of two readings of the game's clock, taken while the runtime is
            // alive. It is added before the status is checked, but a failed run is reported as an
            // error and not as a figure.
            simulated += Engine::Time::Now() - start;
        }
        Engine::SetPrefs(nullptr);
        if (status != 0) {
            state.SkipWithError(("the demo did not finish the career: " + out.str()).c_str());
            break;
        }
    }
    // kIsRate divides the sum by the elapsed time, which UseRealTime below makes wall time: 600
    // game seconds in 2 wall seconds read as 300.
    state.counters["simulated_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.SetLabel("goal 2000");
}
BENCHMARK(CareerDemo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// ---- a copy of the physics world ----

std::unique_ptr<btCollisionShape> Clone(const btCollisionShape& shape, std::vector<std::unique_ptr<btCollisionShape>>& owned) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            // The box constructor takes half extents with the margin included, and setMargin then
            // keeps the outer size while it moves the inner one. A half extent of 1 with a margin
            // of 0.1 stays 1 outside and becomes 0.9 inside.
            auto copy = std::make_unique<btBoxShape>(box.getHalfExtentsWithMargin());
            copy->setMargin(box.getMargin());
            return copy;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(shape).getRadius());
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            // Whether the compound has its own bounding tree decides how its children are searched
            // on contact, so the copy follows the source to cost the same.
            auto copy = std::make_unique<btCompoundShape>(compound.getDynamicAabbTree() != nullptr);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                auto child = Clone(*compound.getChildShape(i), owned);
                copy->addChildShape(compound.getChildTransform(i), child.get());
                // A compound keeps only a plain pointer to its child, so ownership goes to
                // `owned`. Moving the unique_ptr leaves the shape at its address, and the pointer
                // just added stays valid.
                owned.push_back(std::move(child));
            }
            return copy;
        }
        // A shape of any other type becomes an empty one: its object still has a place in the
        // copied world but touches nothing.
        default: return std::make_unique<btEmptyShape>();
    }
}

// What the world held at one moment, to build again for every run.
struct Snapshot {
    struct Thing {
        // Points into Snapshot::shapes, which owns it.
        btCollisionShape* shape = nullptr;
        btTransform pose;
        int flags = 0, activation = 0, group = 0, mask = 0;
        bool rigid = false;
        btScalar mass = 0;
        btVector3 inertia{0, 0, 0}, velocity{0, 0, 0}, spin{0, 0, 0};
        btScalar linearDamping = 0, angularDamping = 0, linearSleep = 0, angularSleep = 0;
        btScalar friction = 0, rollingFriction = 0, restitution = 0, deactivation = 0;
        // Marks the car's own body, by which Copy finds its chassis again.
        bool chassis = false;
    };
    // Owns the top shapes and the compounds' children alike. Every Copy uses these shapes
    // directly, so the snapshot must outlive the copies. Moving the snapshot is fine, since the
    // shapes themselves stay where they are.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<Thing> things;
    std::vector<btWheelInfo> wheels;
    btVector3 gravity{0, -9.81f, 0};
};

// Reads every collision object in the world's order, and the wheels by index. The car's body must
// be in this world, or no Thing is marked as the chassis and Copy has none to build its car on.
Snapshot Take(btDiscreteDynamicsWorld& world, const btRaycastVehicle& car) {
    Snapshot s;
    s.gravity = world.getGravity();
    for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
        btCollisionObject* o = world.getCollisionObjectArray()[i];
        Snapshot::Thing t;
        auto shape = Clone(*o->getCollisionShape(), s.shapes);
        t.shape = shape.get();
        s.shapes.push_back(std::move(shape));
        t.pose = o->getWorldTransform();
        t.flags = o->getCollisionFlags();
        t.activation = o->getActivationState();
        // The filter group and mask live in the broadphase proxy, which an object has only while
        // it is in a world; the ones walked here all are.
        t.group = o->getBroadphaseHandle()->m_collisionFilterGroup;
        t.mask = o->getBroadphaseHandle()->m_collisionFilterMask;
        t.friction = o->getFriction();
        t.rollingFriction = o->getRollingFriction();
        t.restitution = o->getRestitution();
        t.deactivation = o->getDeactivationTime();
        if (auto* body = btRigidBody::upcast(o)) {
            t.rigid = true;
            // Bullet stores the inverse mass, with 0 for a body that forces cannot move. An
            // inverse of 0.001 gives back 1000, and 0 stays 0, which the constructor of the copy
            // reads as static again.
            t.mass = body->getInvMass() > 0 ? 1 / body->getInvMass() : 0;
            t.inertia = body->getLocalInertia();
            t.velocity = body->getLinearVelocity();
            t.spin = body->getAngularVelocity();
            t.linearDamping = body->getLinearDamping();
            t.angularDamping = body->getAngularDamping();
            t.linearSleep = body->getLinearSleepingThreshold();
            t.angularSleep = body->getAngularSleepingThreshold();
            t.chassis = body == car.getRigidBody();
        }
        s.things.push_back(t);
    }
    for (int i = 0; i < car.getNumWheels(); ++i) s.wheels.push_back(car.getWheelInfo(i));
    return s;
}

// The wheels' inputs of one step, as the game set them.
struct WheelInputs {
    std::array<btScalar, 4> engine{}, brake{}, steering{}, grip{};
};

// Bullet alone: the snapshot made anew, the car replaying the recorded inputs.
struct Copy {
    // The world is built with the addresses of these four, so they have to be declared before it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btRigidBody* chassis = nullptr;
    // The rays and the car need a filled world and a chassis, so they stay empty until the
    // constructor has added the objects.
    std::optional<Kit::WheelRays> rays;
    btRaycastVehicle::btVehicleTuning tuning;
    std::optional<btRaycastVehicle> car;
    // Set by Run and read by the tick callback, so the world must not be stepped in any way but
    // through Run.
    const std::vector<WheelInputs>* inputs = nullptr;
    std::size_t step = 0;

    explicit Copy(const Snapshot& s) {
        // Gravity comes before the bodies, because addRigidBody hands the world's current gravity
        // to each movable body it takes in.
        world.setGravity(s.gravity);
        // Bounding boxes are then refreshed only for active objects, so sleeping and static ones
        // cost nothing here at each step.
        world.setForceUpdateAllAabbs(false);
        for (const auto& t : s.things) {
            std::unique_ptr<btCollisionObject> o;
            if (t.rigid) {
                // There is no motion state, so the pose has to come in through
                // m_startWorldTransform.
                btRigidBody::btRigidBodyConstructionInfo info(t.mass, nullptr, t.shape, t.inertia);
                info.m_startWorldTransform = t.pose;
                info.m_linearDamping = t.linearDamping;
                info.m_angularDamping = t.angularDamping;
                info.m_linearSleepingThreshold = t.linearSleep;
                info.m_angularSleepingThreshold = t.angularSleep;
                auto body = std::make_unique<btRigidBody>(info);
                body->setLinearVelocity(t.velocity);
                body->setAngularVelocity(t.spin);
                if (t.chassis) chassis = body.get();
                o = std::move(body);
            } else {
                o = std::make_unique<btCollisionObject>();
                o->setCollisionShape(t.shape);
                o->setWorldTransform(t.pose);
            }
            // The flags go on before the object is added, since addRigidBody looks at them to tell
            // static bodies from moving ones.
            o->setCollisionFlags(t.flags);
            o->setFriction(t.friction);
            o->setRollingFriction(t.rollingFriction);
            o->setRestitution(t.restitution);
            if (auto* body = btRigidBody::upcast(o.get())) world.addRigidBody(body, t.group, t.mask);
            else world.addCollisionObject(o.get(), t.group, t.mask);
            // This has to follow the adding, which puts static bodies to sleep. The forced form is
            // needed because setActivationState does not change an object whose deactivation or
            // simulation is disabled.
            o->forceActivationState(t.activation);
            // A body part of the way to sleep goes on from there: one that had been still for 1.5
            // s does not start again from 0.
            o->setDeactivationTime(t.deactivation);
            objects.push_back(std::move(o));
        }
        rays.emplace(world, *chassis);
        car.emplace(tuning, chassis, &*rays);
        // Right is x, up is y and forward is z.
        car->setCoordinateSystem(0, 1, 2);
        for (const btWheelInfo& w : s.wheels) {
            car->addWheel(w.m_chassisConnectionPointCS, w.m_wheelDirectionCS, w.m_wheelAxleCS, w.m_suspensionRestLength1,
                          w.m_wheelsRadius, tuning, w.m_bIsFrontWheel);
            // addWheel makes the slot; the saved record then replaces all of it, so suspension,
            // spin and tuning go on from the game's values and not from the defaults.
            car->getWheelInfo(car->getNumWheels() - 1) = w;
        }
        // The final `true` asks for the call before each tick, so the wheels' impulses are in the
        // bodies when that tick is solved. The car is not registered with the world as an action,
        // so this is the only place it is updated. `this` travels as the world's user info because
        // a plain function pointer cannot capture.
        world.setInternalTickCallback(
            [](btDynamicsWorld* w, btScalar seconds) {
                auto& self = *static_cast<Copy*>(w->getWorldUserInfo());
                // Run keeps `step` inside the list; past its end the last inputs would hold.
                const WheelInputs& in = (*self.inputs)[std::min(self.step, self.inputs->size() - 1)];
                for (int i = 0; i < self.car->getNumWheels(); ++i) {
                    btWheelInfo& wheel = self.car->getWheelInfo(i);
                    wheel.m_engineForce = in.engine[i];
                    wheel.m_brake = in.brake[i];
                    wheel.m_steering = in.steering[i];
                    wheel.m_frictionSlip = in.grip[i];
                }
                self.car->updateVehicle(seconds);
            },
            this, true);
    }

    void Run(const std::vector<WheelInputs>& recorded) {
        inputs = &recorded;
        // With 0 substeps Bullet makes one tick of exactly the given length, so the callback fires
        // once for each recorded entry. A positive count would gather time into ticks of Bullet's
        // own length and break that pairing. The counter is the member the callback reads.
        for (step = 0; step < recorded.size(); ++step) world.stepSimulation(btScalar(Engine::Time::FixedStep), 0);
    }
};

// ---- free drive ----

// The game in free drive, its autopilot on the city's round, from the first frame it can drive.
struct FreeDrive {
    std::unique_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::InMemory();
    std::optional<Engine::Runtime> runtime;
    std::optional<Kit::Autopilot> pilot;
    std::string problem;

    // The preferences are set and the mode written before the runtime exists, so the scene starts
    // in free drive. If the car cannot be driven within 300 frames, `problem` is filled, and
    // callers must check it before driving.
    FreeDrive() {
        Engine::SetPrefs(store.get());
        store->WriteText("CurrentScene", "City");
        runtime.emplace();
        Ravelo::Scenes::RegisterGameScenes(*runtime, GameContent());
        runtime->Start("City");
        for (int i = 0; i < 300; ++i) {
            runtime->Step();
            // The autopilot is made anew each frame from whatever scene is active then, until one
            // is ready and accepts free drive. The last one made supplies the message below.
            if (pilot.emplace(*runtime->ActiveScene()).Ready() && pilot->FreeDrive()) return;
        }
        problem = "free drive: " + pilot->Problem();
    }
    ~FreeDrive() {
        // The order matters: the autopilot was built on the runtime's scene and goes first, then
        // the runtime, and the preferences are unset before the store they point to is destroyed.
        Kit::Autopilot::Release();
        pilot.reset();
        runtime.reset();
        Engine::SetPrefs(nullptr);
    }
    Engine::Scene& Scene() { return *runtime->ActiveScene(); }
    Kit::VehicleController* Car() { return Scene().FindFirst<Kit::VehicleController>(); }

    // Game seconds driven, or a negative number when the autopilot gave up.
    double Drive(double seconds) {
        // The cast drops a part frame, which is why the time returned is counted from the frames.
        // With a step of 0.02 s, 1.05 s would give 52 frames and return 1.04.
        const long frames = static_cast<long>(seconds / Engine::Time::FixedStep);
        for (long i = 0; i < frames; ++i) {
            // The autopilot acts before the frame it steers, and a failure ends the drive without
            // running that frame.
            if (pilot->Step() == Kit::Autopilot::State::Failed) {
                problem = "free drive: " + pilot->Problem();
                return -1;
            }
            runtime->Step();
        }
        return static_cast<double>(frames) * Engine::Time::FixedStep;
    }
};

void FreeDriveGame(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        // Boot and the wait for a drivable car happen here, before the clock starts, and the
        // teardown comes after it stops. Manual timing leaves both out of the row.
        FreeDrive drive;
        if (!drive.problem.empty()) {
            state.SkipWithError(drive.problem.c_str());
            break;
        }
        const auto start = Clock::now();
        const double driven = drive.Drive(FreeDriveSeconds);
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(took);
        if (driven < 0) {
            state.SkipWithError(drive.problem.c_str());
            break;
        }
        simulated += driven;
        wall += took;
    }
    state.counters["simulated_s_per_s"] = wall > 0 ? simulated / wall : 0;
    state.SetLabel("goal 1500");
}
BENCHMARK(FreeDriveGame)->Name("FreeDrive")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

// The library may call this several times while it looks for an iteration count, and each call
// drives and records the game again. Manual timing keeps that out of the result.
void BulletAlone(benchmark::State& state) {
    // The free drive played once by the game, its world taken at the start and the wheels'
    // inputs of every step recorded.
    Snapshot snapshot;
    std::vector<WheelInputs> recorded;
    btVector3 gameStart, gameEnd;
    {
        FreeDrive drive;
        // Null when free drive did not start or the scene has no car; the two cases are told apart
        // in the message below.
        const btRaycastVehicle* car = drive.problem.empty() && drive.Car() ? drive.Car()->NativeVehicle() : nullptr;
        if (!car) {
            state.SkipWithError(drive.problem.empty() ? "free drive: no car" : drive.problem.c_str());
            return;
        }
        // Taken before the first driven frame, so the first recorded entry belongs to exactly this
        // state.
        snapshot = Take(drive.Scene().Physics().Native(), *car);
        gameStart = car->getRigidBody()->getWorldTransform().getOrigin();
        auto hook = drive.Scene().Physics().AddPreStep([&](double) {
            WheelInputs in;
            // Wheels keep the index they have in the snapshot, so entry i is replayed on the same
            // wheel. Slots without a wheel stay zero.
            for (int i = 0; i < car->getNumWheels() && i < 4; ++i) {
                const btWheelInfo& w = car->getWheelInfo(i);
                in.engine[i] = w.m_engineForce;
                in.brake[i] = w.m_brake;
                in.steering[i] = w.m_steering;
                in.grip[i] = w.m_frictionSlip;
            }
            recorded.push_back(in);
        });
        if (drive.Drive(FreeDriveSeconds) < 0) {
            state.SkipWithError(drive.problem.c_str());
            return;
        }
        // Read inside the block, because the car goes with the game at its end. Only the snapshot,
        // the inputs and the two positions are used afterwards.
        gameEnd = car->getRigidBody()->getWorldTransform().getOrigin();
    }
    double simulated = 0, wall = 0, apart = 0;
    for (auto _ : state) {
        // A fresh world for each run, built before the clock starts, so no run begins where
        // another ended.
        Copy copy(snapshot);
        const auto start = Clock::now();
        copy.Run(recorded);
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(took);
        simulated += static_cast<double>(recorded.size()) * Engine::Time::FixedStep;
        wall += took;
        // Overwritten by each run, so the counter shows the last one.
        apart = (copy.chassis->getWorldTransform().getOrigin() - gameEnd).length();
    }
    state.counters["simulated_s_per_s"] = wall > 0 ? simulated / wall : 0;
    // How far the copy's car ended from the game's: the copy replays the inputs without the
    // game's hand, so it drifts off the game's path as the steps go.
    state.counters["end_apart_m"] = apart;
    // The straight line between the two ends, not the length of the road driven; it gives a scale
    // to read `end_apart_m` against.
    state.counters["start_to_end_m"] = (gameEnd - gameStart).length();
    state.counters["objects"] = static_cast<double>(snapshot.things.size());
    state.SetLabel("the anchor");
}
BENCHMARK(BulletAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();

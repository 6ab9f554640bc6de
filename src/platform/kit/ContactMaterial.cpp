#include "platform/kit/ContactMaterial.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace Kit {

namespace {

// Against what it stands on (a contact whose normal is within 45 degrees of up) a marked body
// keeps a firm grip, so a car on its side or a knocked cone comes to rest.
constexpr float GroundFriction = 0.6f;

bool Marked(const btCollisionObject* o) {
    return o && (o->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

bool OwnMaterial(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int, const btCollisionObjectWrapper* b,
                 int, int) {
    const btCollisionObject* oa = a ? a->getCollisionObject() : nullptr;
    const btCollisionObject* ob = b ? b->getCollisionObject() : nullptr;
    const bool ma = Marked(oa), mb = Marked(ob);
    if (ma && mb) {
        cp.m_combinedFriction = std::min(oa->getFriction(), ob->getFriction());
        cp.m_combinedRestitution = std::max(oa->getRestitution(), ob->getRestitution());
    } else if (ma || mb) {
        const btCollisionObject* own = ma ? oa : ob;
        cp.m_combinedFriction = own->getFriction();
        cp.m_combinedRestitution = own->getRestitution();
    }
    if ((ma || mb) && std::abs(cp.m_normalWorldOnB.y()) > 0.7071f)
        cp.m_combinedFriction = std::max(cp.m_combinedFriction, GroundFriction);
    return true;
}

}  // namespace

void UseOwnContactMaterial(btCollisionObject& body, float friction, float restitution) {
    gContactAddedCallback = &OwnMaterial;
    body.setFriction(friction);
    body.setRestitution(restitution);
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

}  // namespace Kit

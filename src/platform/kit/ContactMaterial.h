#pragma once
// Friction and restitution of a body's contacts, of its own: Bullet multiplies the two sides'
// figures, and the world's static colliders have no restitution, so a car or a prop would
// never bounce off a wall. A body marked here meets everything with its own figures (two
// marked bodies: the lower friction and the higher restitution); against the ground below it,
// it grips firmly whatever its friction.
class btCollisionObject;

namespace Kit {

void UseOwnContactMaterial(btCollisionObject& body, float friction, float restitution);

}  // namespace Kit

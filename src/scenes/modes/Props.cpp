// The props of the city and the career levels: light bodies that the car knocks over, each
// with its hit sounds (one per hit while they last) and a puff of dust.
#include <memory>
#include <string>
#include <vector>

#include "level/CollidableObject.h"
#include "platform/engine/Audio.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Physics.h"
#include "scenes/modes/FreeDrive.h"
#include "scenes/play/SceneKit.h"

namespace Ravelo::Scenes {

namespace {

using Engine::Vec3;

// BuildProps turns a list of PropData into knockable objects under one parent. A prop's kind, cast
// to an int, picks its row in the looks table as well as its clips and its paint in Shared, so
// these keep the same order. Shared is filled from the table on the first build and serves later
// ones too. Physics, sound and dust sit on the prop's own object, while Shape hangs the visible
// meshes beneath it, so they move with the body.
struct PropLook {
    const char* name;
    Vec3 size;    // metres: the collider and the body's box
    float mass;   // kilograms
    std::vector<float> pitches;  // one hit clip each
    Engine::Color color;
};

// Cones and boxes click, bins rattle, barriers thud; two or three clips each.
const PropLook& Look(PropKind kind) {
    // The rows must stand in the order of PropKind's values, since the cast below is the index. A
    // new kind needs its row here, a higher count in Shared and in BuildProps, and a case in
    // Shape.
    static const PropLook looks[] = {
        {"Cone", {0.45f, 0.75f, 0.45f}, 3, {1.6f, 1.35f}, {1.0f, 0.42f, 0.05f, 1}},
        {"Barrier", {2.0f, 1.0f, 0.45f}, 25, {0.7f, 0.8f, 0.62f}, {0.9f, 0.12f, 0.1f, 1}},
        {"Bin", {0.65f, 1.05f, 0.65f}, 12, {1.0f, 1.15f, 0.9f}, {0.18f, 0.45f, 0.25f, 1}},
        {"Box", {0.8f, 0.8f, 0.8f}, 8, {1.2f, 1.05f}, {0.62f, 0.45f, 0.26f, 1}},
    };
    return looks[static_cast<int>(kind)];
}

struct Shared {
    std::vector<std::vector<Engine::AudioClipPtr>> clips;
    std::vector<Engine::MaterialPtr> paint;
    Engine::MaterialPtr white = Engine::MakeMaterial("propStripe", {0.95f, 0.95f, 0.92f, 1});
    Shared() {
        // Kinds go in ascending order, so each push_back lands at the index that the kind is later
        // looked up by.
        for (int k = 0; k < 4; ++k) {
            const PropLook& look = Look(static_cast<PropKind>(k));
            std::vector<Engine::AudioClipPtr> list;
            int n = 0;
            // The counter keeps clip names apart: the cone gets ConeHit0 at pitch 1.6 and ConeHit1
            // at 1.35.
            for (float pitch : look.pitches)
                list.push_back(std::make_shared<Engine::AudioClip>(
                    Engine::AudioClip{std::string(look.name) + "Hit" + std::to_string(n++), 0.35f, Engine::Sound::Hit, pitch}));
            clips.push_back(std::move(list));
            paint.push_back(Engine::MakeMaterial(look.name, look.color));
        }
    }
};

// Heights are measured from the prop's origin at its foot, and each part is placed by its centre.
void Shape(Engine::Scene& s, Engine::SceneObject& prop, PropKind kind, const Shared& m) {
    const PropLook& look = Look(kind);
    const auto& paint = m.paint[static_cast<int>(kind)];
    const Vec3 size = look.size;
    switch (kind) {
        // The cone's parts have their own numbers and don't read the look's size: changing that
        // size alters the collider alone.
        case PropKind::Cone:
            SceneKit::MakeMesh(s, &prop, "ConeBase", Engine::Primitive::Box, {0, 0.02f, 0}, {0.45f, 0.04f, 0.45f}, paint);
            SceneKit::MakeMesh(s, &prop, "ConeBody", Engine::Primitive::Cylinder, {0, 0.3f, 0}, {0.3f, 0.52f, 0.3f}, paint);
            SceneKit::MakeMesh(s, &prop, "ConeTip", Engine::Primitive::Cylinder, {0, 0.65f, 0}, {0.14f, 0.2f, 0.14f}, paint);
            SceneKit::MakeMesh(s, &prop, "ConeStripe", Engine::Primitive::Cylinder, {0, 0.42f, 0}, {0.25f, 0.08f, 0.25f},
                               m.white);
            break;
        case PropKind::Barrier:
            SceneKit::MakeMesh(s, &prop, "BarrierBoard", Engine::Primitive::Box, {0, 0.75f, 0}, {size.x, 0.3f, 0.08f}, paint);
            // A centimetre taller and thicker than the board, so its faces stand proud instead of
            // coinciding and flickering.
            SceneKit::MakeMesh(s, &prop, "BarrierStripe", Engine::Primitive::Box, {0, 0.75f, 0}, {size.x * 0.3f, 0.31f, 0.09f},
                               m.white);
            // Legs 0.9 high centred at 0.45 reach from the ground to the board's top edge, 0.75 +
            // 0.15.
            for (float x : {-0.8f, 0.8f})
                SceneKit::MakeMesh(s, &prop, "BarrierLeg", Engine::Primitive::Box, {x, 0.45f, 0}, {0.08f, 0.9f, size.z}, paint);
            break;
        case PropKind::Bin:
            SceneKit::MakeMesh(s, &prop, "BinBody", Engine::Primitive::Cylinder, {0, size.y / 2, 0}, size, paint);
            // Half the lid's 0.06 thickness above the body's top, so it rests on the rim.
            SceneKit::MakeMesh(s, &prop, "BinLid", Engine::Primitive::Cylinder, {0, size.y + 0.03f, 0},
                               {size.x + 0.06f, 0.06f, size.z + 0.06f}, m.white);
            break;
        case PropKind::Box:
            SceneKit::MakeMesh(s, &prop, "BoxBody", Engine::Primitive::Box, {0, size.y / 2, 0}, size, paint);
            break;
    }
}

}  // namespace

void BuildProps(Engine::Scene& scene, Engine::SceneObject& parent, const std::vector<PropData>& props) {
    static const Shared shared;
    // Numbers run per kind and restart with each call: cone, bin, cone become Cone0, Bin0, Cone1.
    std::vector<int> counts(4, 0);
    for (const PropData& p : props) {
        const int k = static_cast<int>(p.kind);
        const PropLook& look = Look(p.kind);
        // The prop's own object stays unscaled: its trigger sphere's radius is in its own units.
        auto& prop = scene.CreateObject(look.name + std::to_string(counts[static_cast<std::size_t>(k)]++), &parent);
        // The position is a point on the ground plane, so its y becomes the local z; the height is
        // separate.
        prop.GetTransform().SetLocalPosition({p.position.x, p.height, p.position.y});
        prop.GetTransform().SetLocalEulerAngles({0, p.heading, 0});
        auto& body = prop.Add<Engine::Body>();
        body.mass = look.mass;
        body.startAsleep = true;  // set down on the ground: nothing to settle
        // Raised by half its height, so the box's underside is at the origin: 0.375 for the 0.75
        // cone.
        prop.Add<Engine::BoxCollider>(look.size).center = {0, look.size.y / 2, 0};
        prop.Add<Engine::AudioSource>();
        auto& dust = prop.Add<Engine::ParticleSystem>();
        dust.color = {0.7f, 0.66f, 0.6f, 1};
        dust.duration = 0.5f;
        prop.Add<Game::CollidableObject>()._sounds = shared.clips[static_cast<std::size_t>(k)];
        Shape(scene, prop, p.kind, shared);
    }
}

}  // namespace Ravelo::Scenes

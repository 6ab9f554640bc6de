// The props of the city and the career levels: light bodies that the car knocks over, each
// with its hit sounds (one per hit while they last) and a puff of dust. What each kind is made
// of comes from the prop table (content/Props.h).
#include "scenes/city/Props.h"

#include <memory>
#include <string>
#include <vector>

#include "level/CollidableObject.h"
#include "platform/engine/Audio.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Physics.h"
#include "scenes/play/SceneKit.h"

namespace Ravelo::Scenes {

namespace {

// What the props of one kind share: their hit clips and their paint.
struct KindShared {
    std::vector<Engine::AudioClipPtr> clips;
    Engine::MaterialPtr paint;
};

std::vector<KindShared> ShareKinds(const Game::PropTable& table) {
    std::vector<KindShared> out;
    for (const Game::PropKind& k : table.kinds) {
        KindShared shared;
        int n = 0;
        for (float pitch : k.hits)
            shared.clips.push_back(std::make_shared<Engine::AudioClip>(
                Engine::AudioClip{k.name + "Hit" + std::to_string(n++), k.hitSeconds, Engine::Sound::Hit, pitch}));
        shared.paint = Engine::MakeMaterial(k.name, k.color);
        out.push_back(std::move(shared));
    }
    return out;
}

}  // namespace

void BuildProps(Engine::Scene& scene, Engine::SceneObject& parent, const std::vector<Game::PropData>& props,
                const Game::PropTable& table) {
    const std::vector<KindShared> shared = ShareKinds(table);
    const Engine::MaterialPtr white = Engine::MakeMaterial("propStripe", {0.95f, 0.95f, 0.92f, 1});
    std::vector<int> counts(table.kinds.size(), 0);
    for (const Game::PropData& p : props) {
        const auto k = static_cast<std::size_t>(p.kind);
        const Game::PropKind& kind = table.kinds[k];
        // The prop's own object stays unscaled: its trigger sphere's radius is in its own units.
        auto& prop = scene.CreateObject(kind.name + std::to_string(counts[k]++), &parent);
        prop.GetTransform().SetLocalPosition({p.position.x, p.height, p.position.y});
        prop.GetTransform().SetLocalEulerAngles({0, p.heading, 0});
        auto& body = prop.Add<Engine::Body>();
        body.mass = kind.mass;
        body.startAsleep = true;  // set down on the ground: nothing to settle
        prop.Add<Engine::BoxCollider>(kind.size).center = {0, kind.size.y / 2, 0};
        prop.Add<Engine::AudioSource>();
        auto& dust = prop.Add<Engine::ParticleSystem>();
        dust.color = kind.dust;
        dust.duration = kind.dustSeconds;
        prop.Add<Game::CollidableObject>()._sounds = shared[k].clips;
        for (const Game::PropPart& part : kind.parts)
            SceneKit::MakeMesh(scene, &prop, part.name, part.shape, part.position, part.size,
                               part.stripe ? white : shared[k].paint);
    }
}

}  // namespace Ravelo::Scenes

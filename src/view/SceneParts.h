#pragma once
// The parts of a scene the window reads every frame (cameras, meshes, glows, lamps, particle bursts, UI
// rects, animators, sounds), listed in one walk over the scene and kept while its make-up
// stands (`Engine::Scene::ContentVersion`): a city of thousands of objects is not walked once a
// frame for each kind. Only shown objects are listed, in scene order; whether a component is
// enabled is for the reader to check.
#include <cstdint>
#include <vector>

#include "platform/engine/Scene.h"

namespace Engine {
class Animator;
class AudioSource;
class Camera;
class Lamp;
class MeshHolder;
class MeshRenderer;
class ParticleSystem;
class Projector;
class UiRect;
}  // namespace Engine

namespace View {

struct SceneParts {
    struct Mesh {
        Engine::MeshRenderer* renderer;
        Engine::MeshHolder* holder;  // the holder on the renderer's object, never null
    };
    std::vector<Engine::Camera*> cameras;
    std::vector<Mesh> meshes;
    std::vector<Engine::Projector*> projectors;
    std::vector<Engine::Lamp*> lamps;
    std::vector<Engine::ParticleSystem*> particles;
    std::vector<Engine::UiRect*> rects;
    std::vector<Engine::Animator*> animators;
    std::vector<Engine::AudioSource*> sounds;
    // How many times the lists were made, over the program's life: for tests and the benchmark.
    inline static std::uint64_t walks = 0;
};

// The lists of the scene as it stands now; valid until its make-up changes.
const SceneParts& PartsOf(const Engine::Scene& scene);

}  // namespace View

#pragma once
// An audio output for tests: it keeps the names of the clips started while it is installed, and
// refuses to play one name when asked to (a device that fails).
#include <string>
#include <vector>

#include "platform/engine/Audio.h"

namespace TestAudio {

struct Recorder : Engine::AudioOut {
    std::vector<std::string> started;
    std::string refused;  // a clip of this name does not play

    Recorder() { Engine::AudioOut::Install(this); }
    ~Recorder() override { Engine::AudioOut::Install(nullptr); }
    bool Start(const void*, const Engine::AudioClip& clip, bool, float) override {
        if (!refused.empty() && clip.name == refused) return false;
        started.push_back(clip.name);
        return true;
    }
    void Stop(const void*) override {}
    void SetVolume(const void*, float) override {}
};

}  // namespace TestAudio

#pragma once
// An audio output for tests: installed while it lives, it keeps the names of the clips started
// and refuses the clips named `refuse` (a device that fails them).
#include <string>
#include <vector>

#include "platform/engine/Audio.h"

namespace TestAudio {

struct Recorder final : Engine::AudioOut {
    std::vector<std::string> started;
    std::string refuse;

    Recorder() { Engine::AudioOut::Install(this); }
    ~Recorder() override { Engine::AudioOut::Install(nullptr); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool Start(const void*, const Engine::AudioClip& clip, bool, float) override {
        if (!refuse.empty() && clip.name == refuse) return false;
        started.push_back(clip.name);
        return true;
    }
    void Stop(const void*) override {}
    void SetVolume(const void*, float) override {}
};

}  // namespace TestAudio

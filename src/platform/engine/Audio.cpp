#include "platform/engine/Audio.h"

#include <map>

#include "platform/engine/StaticState.h"
#include "platform/engine/Time.h"

namespace Engine {

namespace {
AudioOut* g_out = nullptr;
std::map<std::string, int>& Played() {
    static std::map<std::string, int> played;
    return played;
}
const bool g_playedResets = StaticState::OnReset([] { Played().clear(); });
void Record(const AudioClip& clip) { ++Played()[clip.name]; }
}  // namespace

int AudioSource::PlayedCount(const std::string& name) {
    auto it = Played().find(name);
    return it == Played().end() ? 0 : it->second;
}

AudioOut* AudioOut::Current() { return g_out; }
void AudioOut::Install(AudioOut* out) { g_out = out; }

void AudioSource::Play() {
    if (!clip) return;
    _playing = true;
    _startedAt = Time::Now();
    Record(*clip);
    if (g_out) g_out->Start(this, *clip, loop, volume);
}

void AudioSource::Stop() {
    if (_playing && g_out) g_out->Stop(this);
    _playing = false;
}

bool AudioSource::IsPlaying() const {
    if (!_playing || !clip) return false;
    return loop || Time::Now() - _startedAt < clip->length;
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (_playing && g_out) g_out->SetVolume(this, v);
}

void AudioSource::PlayOnceAt(const AudioClip& clip, Vec3) {
    Record(clip);
    if (g_out) g_out->Start(nullptr, clip, false, 1.f);
}

void AudioSource::OnStarted() {
    if (playOnStart) Play();
}

void AudioSource::OnDisabled() { Stop(); }

}  // namespace Engine

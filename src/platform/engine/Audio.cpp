/*
 * Starts, counts and stops sounds through the installed output, and keeps the same state when
 * there is none. A source's Play and the one-shot PlayOnceAt both end in Start, which checks the
 * clip, offers it to the output and then counts it by name. The output is never asked whether a
 * sound has ended: a source works that out from engine time. The counts and the warnings already
 * given are shared by all sources until the state is reset.
 */
#include "platform/engine/Audio.h"

#include <cmath>
#include <map>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Time.h"

namespace Engine {

namespace {
AudioOut* g_out = nullptr;
std::map<std::string, int>& Played() {
    static std::map<std::string, int> played;
    return played;
}
// What was warned about already: one line per sound, not one per play.
std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}
// The constant exists only so that this registration runs at static initialisation. After a reset
// a sound may be warned about again.
const bool g_playedResets = StaticState::OnReset([] {
    Played().clear();
    Warned().clear();
});
void Record(const AudioClip& clip) { ++Played()[clip.name]; }

// The prefix in `what` keeps the kinds of failure apart, so one sound can warn once for each.
void WarnOnce(const std::string& what, const std::string& line) {
    if (Warned().insert(what).second) Log::Warning(line + "; it stays silent");
}

// Checks the clip, counts it and hands it to the output; false when it cannot be made.
bool Start(const void* voice, const AudioClip& clip, bool loop, float volume) {
    if (!CanMake(clip)) {
        WarnOnce("make:" + clip.name, "sound \"" + clip.name + "\" cannot be made (its kind, length or pitch is out of range)");
        return false;
    }
    if (g_out && !g_out->Start(voice, clip, loop, volume)) {
        // A refused clip is not counted but still returns true, so its source runs for the clip's
        // length, as in a headless run.
        WarnOnce("play:" + clip.name, "sound \"" + clip.name + "\" could not be played");
        return true;
    }
    Record(clip);
    return true;
}
}  // namespace

bool CanMake(const AudioClip& clip) {
    // The upper bound relies on Star being the last kind in the enum.
    const int kind = static_cast<int>(clip.sound);
    // Written so that NaN fails every test.
    return kind >= 0 && kind <= static_cast<int>(Sound::Star) && clip.length >= 0.001f && clip.length <= 3600 &&
           clip.pitch >= 1.f / 64 && clip.pitch <= 64;
}

AudioClipPtr NamedSound(const std::string& name) {
    static const std::map<std::string, AudioClipPtr> sounds = [] {
        std::map<std::string, AudioClipPtr> m;
        for (const AudioClip& c : {AudioClip{"hit", 0.4f, Sound::Hit}, AudioClip{"click", 0.05f, Sound::Click},
                                   AudioClip{"coin", 0.3f, Sound::Coin}, AudioClip{"finish", 0.45f, Sound::Jingle},
                                   AudioClip{"fail", 0.6f, Sound::Fail}, AudioClip{"star", 0.3f, Sound::Star},
                                   AudioClip{"chime", 0.6f, Sound::Coin, 1.5f}, AudioClip{"bell", 0.6f, Sound::Coin, 0.75f}})
            m[c.name] = std::make_shared<const AudioClip>(c);
        return m;
    }();
    auto it = sounds.find(name);
    if (it != sounds.end()) return it->second;
    WarnOnce("name:" + name, "no sound is named \"" + name + "\"");
    return nullptr;
}

int AudioSource::PlayedCount(const std::string& name) {
    auto it = Played().find(name);
    return it == Played().end() ? 0 : it->second;
}

AudioOut* AudioOut::Current() { return g_out; }
void AudioOut::Install(AudioOut* out) { g_out = out; }

void AudioSource::Play() {
    if (!clip) {
        WarnOnce("none:" + Owner().Name(), "the sound of \"" + Owner().Name() + "\" is missing");
        return;
    }
    // A clip that cannot be made leaves the state of an earlier play untouched.
    if (!Start(this, *clip, loop, volume)) return;
    _playing = true;
    _startedAt = Time::Now();
}

void AudioSource::Stop() {
    if (_playing && g_out) g_out->Stop(this);
    _playing = false;
}

bool AudioSource::IsPlaying() const {
    if (!_playing || !clip) return false;
    // A 0.3 s clip started at 10.0 plays until just before 10.3; a loop lasts until Stop.
    return loop || Time::Now() - _startedAt < clip->length;
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (_playing && g_out) g_out->SetVolume(this, v);
}

// With a null voice, no source's Stop or SetVolume reaches this sound.
void AudioSource::PlayOnceAt(const AudioClip& clip, Vec3) { Start(nullptr, clip, false, 1.f); }

void AudioSource::PlayOnceAt(const std::string& soundName, Vec3 position) {
    if (auto clip = NamedSound(soundName)) PlayOnceAt(*clip, position);
}

void AudioSource::OnStarted() {
    if (playOnStart) Play();
}

void AudioSource::OnDisabled() { Stop(); }

}  // namespace Engine

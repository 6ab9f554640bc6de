#pragma once
// Audio clips and sources. Sounds are generated (engine hum, hit, coin); the window plays them
// through its audio device when there is one, and a headless run keeps only their state.
// A sound that cannot be made or played (no clip, a clip whose figures make no sound, a name
// that names none, an output that refuses it) stays silent with one warning naming it, however
// often it is asked for; the game goes on.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

enum class Sound { Tone, EngineHum, Hit, Coin, Ambient, Click, Jingle, Fail, Star };

struct AudioClip {
    std::string name;
    float length = 0.5f;  // seconds
    Sound sound = Sound::Tone;
    float pitch = 1.f;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Whether a clip can be made: a kind of sound the engine knows, a length from a millisecond to an
// hour and a pitch from 1/64 to 64.
bool CanMake(const AudioClip& clip);

// The game's named one-shot sounds: "hit", "click", "coin", "finish", "fail", "star" and the
// pickups' "chime" and "bell". A name that names none gives null (and one warning naming it).
AudioClipPtr NamedSound(const std::string& name);

// What plays sound; the window installs one, headless runs have none.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    // False when the sound could not be played.
    virtual bool Start(const void* voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(const void* voice) = 0;
    virtual void SetVolume(const void* voice, float volume) = 0;

    static AudioOut* Current();
    static void Install(AudioOut* out);
};

class AudioSource final : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1.f;
    bool playOnStart = false;

    void Play();
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float v);

    // A one-shot sound at a world position, not tied to any source.
    static void PlayOnceAt(const AudioClip& clip, Vec3 position);
    static void PlayOnceAt(const std::string& soundName, Vec3 position);
    // How often a clip of this name was started since the engine's state was last reset, with
    // or without an audio device: scripts and tests check with it that a sound was made. A clip
    // that cannot be made, or that the output refused, is not counted.
    static int PlayedCount(const std::string& name);

protected:
    void OnStarted() override;
    void OnDisabled() override;

private:
    double _startedAt = 0;
    bool _playing = false;
};

}  // namespace Engine

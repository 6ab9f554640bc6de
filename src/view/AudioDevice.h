#pragma once
// The engine's sound output on an SDL2 audio device. The sounds are generated as they play
// (engine hum, hit, coin, ambient, click, tone). Without a device it stays silent, and says so in
// one warning when it opens.
#include <SDL2/SDL_audio.h>

#include <vector>

#include "platform/engine/Audio.h"

namespace View {

class AudioDevice final : public Engine::AudioOut {
public:
    static constexpr int Rate = 44100;  // samples per second

    AudioDevice();  // opens the default device when there is one
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool HasDevice() const { return _device != 0; }

    // Without a device every sound is dropped: the one warning at the start said so.
    bool Start(const void* voice, const Engine::AudioClip& clip, bool loop, float volume) override;
    void Stop(const void* voice) override;
    void SetVolume(const void* voice, float volume) override;

    // The player's volumes: the ambient sound's gain and every other sound's (0 silences them).
    void SetGains(float effects, float ambient);

    // A source's clip may change its pitch while it plays (an engine revving): the voice follows
    // without a jump in its waveform.
    void FollowPitch(const void* voice, float pitch);

    // One sample (-1..1) of a sound at t seconds into it. Its oscillators run on tau, the seconds
    // scaled by the pitch as it went (pitch 2 doubles every frequency); its envelope on t.
    static float Sample(Engine::Sound sound, double t, double tau, unsigned& noise);

private:
    struct Voice {
        const void* owner;  // null: a one-shot nobody stops
        Engine::Sound sound;
        float pitch, volume, length;
        bool loop;
        double t = 0, tau = 0;
        unsigned noise = 22222;
    };
    static void Callback(void* self, Uint8* stream, int bytes);
    void Mix(float* out, int samples);

    SDL_AudioDeviceID _device = 0;
    bool _startedAudio = false;
    std::vector<Voice> _voices;  // guarded by the device lock, as the gains are
    float _effectsGain = 1, _ambientGain = 1;
};

}  // namespace View

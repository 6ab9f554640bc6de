/*
 * Synthesises the game's sounds and mixes them into one mono stream for SDL. Calls from the game
 * add, drop or adjust entries in a list of voices, while SDL's audio thread runs the callback that
 * mixes them sample by sample. The list and the two gains are shared between both sides, so they
 * are changed under the device lock. Without a device the calls do nothing and the game runs
 * silently.
 */
#include "view/AudioDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Log.h"

namespace View {

namespace {
constexpr double TwoPi = 6.283185307179586;

// A linear congruential generator whose unsigned state wraps by design. The top 24 bits, 0 to
// 16777215, fit a float exactly and are scaled to the range from -1 up to just below 1. Each voice
// passes its own state.
float White(unsigned& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.f - 1.f;
}

// Fades the first and last few milliseconds so starts and ends do not click.
float Edges(double t, float length) {
    // The gain follows the distance to the nearer end: in a 0.1 s sound it is 0.4 at 2 ms and 0.2
    // at 99 ms. Beyond either end it is 0.
    constexpr double Ramp = 0.005;
    return static_cast<float>(std::clamp(std::min(t, length - t) / Ramp, 0.0, 1.0));
}

// Without a sound card, asking ALSA for its default device fills stderr with its complaints;
// sound servers (which may play elsewhere) are still tried. A driver the user chose is kept.
void PreferSoundServersWithoutCard() {
    if (std::getenv("SDL_AUDIODRIVER") || std::filesystem::exists("/dev/snd")) return;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
}
}  // namespace

AudioDevice::AudioDevice() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        // The hint must be set before the subsystem starts, because that is when SDL picks its
        // driver.
        PreferSoundServersWithoutCard();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Engine::Log::Warning(std::string("no audio device (") + SDL_GetError() + "): the game plays without sound");
            return;
        }
        // Set only when this object started the subsystem, so the destructor leaves alone audio
        // that was already running.
        _startedAudio = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = Rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    // The last argument, 0, allows no changes to the format. SDL converts for the hardware itself,
    // so the callback can count on mono floats at Rate.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // SDL opens a device paused, and the callback runs only after this call.
    if (_device) SDL_PauseAudioDevice(_device, 0);
    else Engine::Log::Warning(std::string("no audio device (") + SDL_GetError() + "): the game plays without sound");
}

AudioDevice::~AudioDevice() {
    // Closing the device ends the callback before the voices it reads are destroyed, and must come
    // before the subsystem shuts down.
    if (_device) SDL_CloseAudioDevice(_device);
    if (_startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Start(const void* voice, const Engine::AudioClip& clip, bool loop, float volume) {
    if (!_device) return true;
    SDL_LockAudioDevice(_device);
    // An owner has at most one voice, so a new sound replaces its last one. Sounds with a null
    // owner may overlap, and Stop cannot reach them.
    if (voice)
        std::erase_if(_voices, [&](const Voice& v) { return v.owner == voice; });
    // The minimum of 0.01 s leaves room for the two 5 ms fades of Edges.
    _voices.push_back({voice, clip.sound, clip.pitch, volume, std::max(0.01f, clip.length), loop});
    SDL_UnlockAudioDevice(_device);
    return true;
}

void AudioDevice::Stop(const void* voice) {
    if (!_device || !voice) return;
    SDL_LockAudioDevice(_device);
    std::erase_if(_voices, [&](const Voice& v) { return v.owner == voice; });
    SDL_UnlockAudioDevice(_device);
}

void AudioDevice::FollowPitch(const void* voice, float pitch) {
    if (!_device || !voice) return;
    SDL_LockAudioDevice(_device);
    for (auto& v : _voices)
        if (v.owner == voice) v.pitch = pitch;
    SDL_UnlockAudioDevice(_device);
}

void AudioDevice::SetGains(float effects, float ambient) {
    // Mix only reads the gains, so they can be compared without the lock, and unchanged values do
    // not hold up the audio thread.
    if (!_device || (effects == _effectsGain && ambient == _ambientGain)) return;
    SDL_LockAudioDevice(_device);
    _effectsGain = effects;
    _ambientGain = ambient;
    SDL_UnlockAudioDevice(_device);
}

void AudioDevice::SetVolume(const void* voice, float volume) {
    if (!_device || !voice) return;
    SDL_LockAudioDevice(_device);
    for (auto& v : _voices)
        if (v.owner == voice) v.volume = volume;
    SDL_UnlockAudioDevice(_device);
}

// Here t is the voice's age, which shapes fades and note changes, and tau is the pitched time that
// drives the oscillators. Pitch thus alters the tone but not the duration.
float AudioDevice::Sample(Engine::Sound sound, double t, double tau, unsigned& noise) {
    using Engine::Sound;
    switch (sound) {
        case Sound::EngineHum: {
            // A low rumble: a fundamental with its harmonics and a little grit.
            constexpr double f = 48.0;
            double s = std::sin(TwoPi * f * tau) + 0.5 * std::sin(TwoPi * 2 * f * tau) +
                       0.3 * std::sin(TwoPi * 3 * f * tau);
            return static_cast<float>(0.22 * s) + 0.03f * White(noise);
        }
        case Sound::Hit: {
            float thump = static_cast<float>(std::sin(TwoPi * 70 * tau) * std::exp(-t * 18));
            return 0.6f * thump + 0.4f * White(noise) * static_cast<float>(std::exp(-t * 30));
        }
        case Sound::Coin: {
            double f = t < 0.08 ? 988.0 : 1319.0;
            // Only the sign of the sine is used, which makes a square wave.
            return static_cast<float>((std::sin(TwoPi * f * tau) > 0 ? 0.25 : -0.25) * std::exp(-t * 6));
        }
        case Sound::Ambient: return 0.06f * White(noise);
        case Sound::Click: return static_cast<float>(0.4 * std::sin(TwoPi * 2000 * tau) * std::exp(-t * 200));
        case Sound::Jingle: {
            // Three rising notes, a major triad.
            const double f = t < 0.15 ? 523.3 : t < 0.3 ? 659.3 : 784.0;
            // The remainder restarts the decay every 0.15 s, in step with the note changes: the
            // level falls to about a third by 0.14 s and is full again at 0.15.
            return static_cast<float>(0.3 * std::sin(TwoPi * f * tau) * std::exp(-std::fmod(t, 0.15) * 8));
        }
        case Sound::Fail: {
            // A falling, buzzing pair of notes.
            const double f = t < 0.25 ? 220.0 : 165.0;
            return static_cast<float>((std::sin(TwoPi * f * tau) > 0 ? 0.18 : -0.18) * std::exp(-t * 2.5));
        }
        case Sound::Star: {
            // A bright ping with its fifth above, dying away.
            const double s = std::sin(TwoPi * 1568 * tau) + 0.4 * std::sin(TwoPi * 2349 * tau);
            return static_cast<float>(0.22 * s * std::exp(-t * 9));
        }
        case Sound::Tone: return static_cast<float>(0.3 * std::sin(TwoPi * 440 * tau));
    }
    return 0;
}

void AudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    static_cast<AudioDevice*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)));
}

void AudioDevice::Mix(float* out, int samples) {
    // Voices are added onto the buffer, so it has to start as silence.
    std::fill(out, out + samples, 0.f);
    const double dt = 1.0 / Rate;
    for (auto& v : _voices) {
        const float gain = v.volume * (v.sound == Engine::Sound::Ambient ? _ambientGain : _effectsGain);
        for (int i = 0; i < samples; ++i) {
            // A voice that ends within the buffer leaves the rest of it to the others. It is
            // erased after the loop, since erasing here would upset the iteration.
            if (!v.loop && v.t >= v.length) break;
            float edge = v.loop ? 1.f : Edges(v.t, v.length);
            out[i] += gain * edge * Sample(v.sound, v.t, v.tau, v.noise);
            v.t += dt;
            // At pitch 1.5, 0.1 s of output moves tau by 0.15, so the 48 Hz hum sounds at 72 Hz. A
            // change of pitch alters only the step, and the wave carries on without a jump.
            v.tau += dt * v.pitch;
        }
    }
    std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.t >= v.length; });
    // Several voices together can exceed full scale, so the sum is limited last.
    for (int i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace View

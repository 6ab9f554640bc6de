/*
 * Advances the current clip by game time each frame and calls the owner's operations as their
 * event times are reached. A trigger is recorded, then starts its bound clip if there is one.
 */
#include "platform/engine/Animation.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace Engine {

bool ClipPlayer::Play(const std::string& clipName) {
    for (auto& c : clips) {
        if (c.name != clipName) continue;
        // Points into clips, so that list must not be changed while a clip is current.
        _current = &c;
        _elapsed = 0;
        _nextEvent = 0;
        _history.push_back(clipName);
        return true;
    }
    return false;
}

const std::string& ClipPlayer::CurrentName() const {
    static const std::string none;
    return _current ? _current->name : none;
}

float ClipPlayer::Progress() const {
    if (!_current) return 0;
    return _current->length <= 0 ? 1.f : std::min(1.f, _elapsed / _current->length);
}

void ClipPlayer::OnFrame() {
    if (!_current) return;
    const Clip* clip = _current;
    // Events must be listed by rising time, since the loop stops at the first one not yet reached.
    _elapsed = std::min(_elapsed + Time::Delta(), clip->length);
    // Events fire once each, in time order, when the clip reaches them.
    while (_current == clip && _nextEvent < clip->events.size() && clip->events[_nextEvent].time <= _elapsed) {
        // Copied and counted before the call, since the operation may start another clip, which
        // resets the counter and ends this loop.
        const std::string op = clip->events[_nextEvent++].operation;
        Owner().CallOperation(op);
    }
}

void Animator::SetTrigger(const std::string& trigger) {
    _fired.push_back(trigger);
    auto it = triggers.find(trigger);
    if (it != triggers.end()) Play(it->second);
}

int Animator::TimesFired(const std::string& trigger) const {
    return static_cast<int>(std::count(_fired.begin(), _fired.end(), trigger));
}

}  // namespace Engine

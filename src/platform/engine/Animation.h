#pragma once
// Clips, the animator with named triggers, and the clip player.
// A clip has a length in seconds and events; an event at a time calls, by name, an operation
// that a component of the same object registered (SceneObject::RegisterOperation).
// Both advance in game time during the frame pass.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Engine {

struct ClipEvent {
    float time = 0;  // seconds from the clip's start
    std::string operation;
};

struct Clip {
    std::string name;
    float length = 0;  // seconds
    std::vector<ClipEvent> events;
};

// Plays clips by name; a trigger plays the clip bound to it.
class ClipPlayer : public Component {
public:
    std::vector<Clip> clips;

    bool Play(const std::string& clipName);
    const Clip* Current() const { return _current; }
    const std::string& CurrentName() const;
    // Seconds into the current clip, and 0..1 of its length.
    float Elapsed() const { return _elapsed; }
    float Progress() const;
    bool IsPlaying() const { return _current && _elapsed < _current->length; }
    // Names of the clips played, in order (tests and the window read them).
    const std::vector<std::string>& History() const { return _history; }

protected:
    void OnFrame() override;

private:
    const Clip* _current = nullptr;
    float _elapsed = 0;
    std::size_t _nextEvent = 0;
    std::vector<std::string> _history;
};

class Animator final : public ClipPlayer {
public:
    std::map<std::string, std::string> triggers;  // trigger name -> clip name

    void SetTrigger(const std::string& trigger);
    const std::vector<std::string>& FiredTriggers() const { return _fired; }
    int TimesFired(const std::string& trigger) const;

private:
    std::vector<std::string> _fired;
};

}  // namespace Engine

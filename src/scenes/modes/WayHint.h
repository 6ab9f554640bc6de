#pragma once
// The hint of a career level: the "Hint" button of the HUD (and the H key) plans the way into
// the bay from where the car stands and draws it on the ground for a few seconds — a line along
// each run with arrows the way the car goes, and a mark where it changes direction, in the bay
// marker's colours — or says "No way in from here". A level played with a hint is remembered in
// the store under "HintUsed" + the level's index (a key of the game's own; the rules' result keys
// and the stars are untouched), and its finish window says "with a hint" under the stars.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Scenes {

class WayHint final : public Engine::Component {
public:
    static constexpr const char* UsedKey = "HintUsed";
    static constexpr const char* NoWay = "No way in from here";
    static constexpr const char* WithAHint = "with a hint";

    Engine::Ref<Engine::SceneObject> messagePanel;  // holds the "No way in from here" label
    Engine::Ref<Engine::UiText> message;
    Engine::Ref<Engine::SceneObject> finishNote;  // "with a hint", in the finish window
    float seconds = 5;  // game time the way stays drawn

    // Plans and draws the way in, or says there is none; does nothing once the level is over.
    void Show();
    // Whether the way (or the message) is up now, and how many runs it drew.
    bool Showing() const { return _until >= 0; }
    int DrawnRuns() const { return _runs; }

protected:
    void OnFrame() override;

private:
    void Clear();

    Engine::Ref<Engine::SceneObject> _drawn;
    double _until = -1;
    int _runs = 0;
    bool _used = false;
};


}  // namespace Ravelo::Scenes

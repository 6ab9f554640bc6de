#pragma once
// The kit's control-selection widget: stores the chosen control scheme and marks its button.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/UiImage.h"
#include "platform/kit/KitKeys.h"

namespace Kit {

class ControlSelection : public Engine::Component {
public:
    static constexpr const char* ControlTypeKey = Keys::ControlType;

    struct Choice {
        int id = 0;  // 0 steering wheel, 1 on-screen arrows, 3 keyboard
        Engine::Ref<Engine::UiImage> mark;
    };
    std::vector<Choice> choices;
    Engine::Color chosenColor{1, 0.8f, 0.2f, 1};
    Engine::Color otherColor{1, 1, 1, 1};

    // Ids that are not among the choices are ignored.
    void Select(int id);
    static int Current();

protected:
    void OnEnabled() override;

private:
    void ShowMarks();
};

}  // namespace Kit

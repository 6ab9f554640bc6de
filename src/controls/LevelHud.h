#pragma once
// The career's heads-up display beside the clock: the level's number, 1-based as the levels
// window shows it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UiText.h"

class LevelHud : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<Engine::UiText> levelLabel;

    static std::string LevelText(int levelIndex) { return "Level " + std::to_string(levelIndex + 1); }

protected:
    void OnStarted() override;
};

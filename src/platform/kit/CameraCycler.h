#pragma once
// The car's cameras (chase, bumper, top view): camera objects of which one is shown at a time.
// Next moves to the following view and wraps after the last; while allowChanges is off it does
// nothing. With remember on, the view chosen is kept in the store (ViewKey) and shown again
// when the next level or a restart starts.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/KitKeys.h"

namespace Kit {

class CameraCycler : public Engine::Component {
public:
    static constexpr const char* ViewKey = Keys::CameraView;
    bool allowChanges = true;
    bool remember = false;
    void Next();
    std::vector<Engine::Ref<Engine::SceneObject>> views;
    int current = 0;

protected:
    void OnStarted() override;

private:
    void ShowCurrent();
};

}  // namespace Kit

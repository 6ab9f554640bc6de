/*
 * Builds the finish, failed and pause windows of a level out of UI objects, and finds them again
 * by name. Each starts as a hidden backdrop with a panel and a title from Window, then gets its
 * own component, labels and buttons. The component keeps references to the labels it fills, and
 * the buttons run the scene actions or, for Resume, the pause component. BuildLevelWindows hands
 * back pointers to the parts that code outside may need, while FindLevelWindows needs nothing but
 * the scene.
 */
#include "platform/kit/LevelWindows.h"

#include <functional>

#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "platform/kit/FailedWindow.h"
#include "platform/kit/FinishWindow.h"
#include "platform/kit/LevelActions.h"
#include "platform/kit/PauseWindow.h"

namespace Kit {

namespace {

using Engine::Rect;
using Engine::SceneObject;

// Above the level's HUD.
constexpr int WindowLayer = 20;
// Everything in the windows is placed by adding to this rect, so moving it moves the contents
// along. Children repeat the full sum and are not placed relative to their parent.
constexpr Rect Panel{390, 150, 500, 420};

SceneObject& Element(Engine::Scene& s, SceneObject& parent, const char* name, Rect r) {
    auto& o = s.CreateObject(name, &parent);
    o.Add<Engine::UiRect>(r, WindowLayer);
    return o;
}

Engine::UiText& Label(Engine::Scene& s, SceneObject& parent, const char* name, Rect r, std::string text, float size = 30) {
    auto& o = Element(s, parent, name, r);
    // A button's text covers the whole button, so it must not take the pointer in the button's
    // place.
    o.Get<Engine::UiRect>()->catchesPointer = false;
    auto& t = o.Add<Engine::UiText>(std::move(text));
    t.size = size;
    return t;
}

// The buttons' faces: the way on in green, playing again in blue, leaving in grey.
constexpr Engine::Color GoOn{0.16f, 0.7f, 0.3f, 1};
constexpr Engine::Color Again{0.2f, 0.55f, 0.95f, 1};
constexpr Engine::Color Leave{0.3f, 0.32f, 0.38f, 1};
constexpr Engine::Color TitleColor{0.98f, 0.72f, 0.16f, 1};
constexpr Engine::Color StarColor{1, 0.78f, 0.2f, 1};

// Nothing is for a button that leaves the scene standing, such as Resume: it has to work again at
// the next pause.
enum class Changes { Scene, Nothing };

// A button that changes the scene takes one press: a second, before the scene has gone, would
// run its action again.
SceneObject& Button(Engine::Scene& s, SceneObject& parent, const char* name, int slot, const char* text,
                    Engine::Color face, std::function<void()> action, Changes changes = Changes::Scene) {
    // Slots run from left to right, 160 apart with buttons 140 wide. Slot 2 starts at 390 + 20 +
    // 320 = 730 and ends at 870, inside the panel's right edge at 890; a slot 3 would fall
    // outside.
    auto& o = Element(s, parent, name, {Panel.x + 20 + slot * 160.f, Panel.y + 25, 140, 60});
    auto& img = o.Add<Engine::UiImage>();
    img.sprite = "rounded";
    img.color = face;
    auto& button = o.Add<Engine::UiButton>();
    // Added ahead of the action, so that with listeners run in the order they were added the
    // button is off before the scene load begins.
    if (changes == Changes::Scene)
        button.onClick.AddListener([b = Engine::Ref<Engine::UiButton>(button)] {
            if (auto* self = b.Get()) self->interactable = false;
        });
    button.onClick.AddListener(std::move(action));
    Label(s, o, "Text", {Panel.x + 20 + slot * 160.f, Panel.y + 25, 140, 60}, text, 26);
    return o;
}

// Backdrop, panel and title; the window object itself is hidden.
SceneObject& Window(Engine::Scene& s, SceneObject* parent, const char* name, const char* title) {
    auto& w = s.CreateObject(name, parent);
    w.Add<Engine::UiRect>(Rect{0, 0, Engine::CanvasWidth, Engine::CanvasHeight}, WindowLayer);
    w.Add<Engine::UiImage>().color = {0, 0, 0, 0.55f};
    auto& panel = Element(s, w, "Panel", Panel);
    auto& img = panel.Add<Engine::UiImage>();
    img.sprite = "rounded";
    img.color = {0.12f, 0.14f, 0.2f, 0.95f};
    Label(s, w, "Title", {Panel.x, Panel.y + Panel.h - 70, Panel.w, 50}, title, 40).color = TitleColor;
    // What callers add to the window afterwards hangs below an object that is already hidden, so
    // it stays out of sight until the window is shown.
    w.Hide();
    return w;
}

}  // namespace

LevelWindowParts BuildLevelWindows(Engine::Scene& s, SceneObject* parent) {
    LevelWindowParts out;

    auto& finish = Window(s, parent, WindowNames::Finish, "Parked!");
    auto& fw = finish.Add<FinishWindow>();
    for (int i = 0; i < 3; ++i) {
        // The stars start at x 500, 600 and 700 and end at 780, which centres the row on 640, the
        // middle of the panel.
        auto& star = Element(s, finish, "Star", {Panel.x + 110 + i * 100.f, Panel.y + 250, 80, 80});
        star.Get<Engine::UiRect>()->catchesPointer = false;
        auto& img = star.Add<Engine::UiImage>();
        img.sprite = "star-empty";
        img.color = StarColor;
        // The index in the component's array follows the place on screen, with 0 at the left.
        fw.stars[i] = img;
    }
    fw.timeLabel = Label(s, finish, "FinishTimeLabel", {Panel.x, Panel.y + 195, Panel.w, 40}, "");
    fw.touchesLabel = Label(s, finish, "FinishTouchesLabel", {Panel.x, Panel.y + 155, Panel.w, 40}, "");
    fw.rewardLabel = Label(s, finish, "FinishRewardLabel", {Panel.x, Panel.y + 110, Panel.w, 40}, "");
    out.finishContinue = &Button(s, finish, WindowNames::FinishContinue, 2, "Next", GoOn, ContinueCareer);
    Button(s, finish, WindowNames::FinishRetry, 1, "Retry", Again, RetryLevel);
    Button(s, finish, WindowNames::FinishExit, 0, "Garage", Leave, ExitToGarage);
    out.finish = &finish;

    auto& failed = Window(s, parent, WindowNames::Failed, "Failed");
    auto& fl = failed.Add<FailedWindow>();
    out.failedCause = &Label(s, failed, WindowNames::FailedCause, {Panel.x, Panel.y + 250, Panel.w, 40}, "");
    fl.causeLabel = *out.failedCause;
    // The caption is a label apart from the count, because Present replaces the whole text of the
    // touches label with the bare number.
    out.failedTouchesCaption =
        &Label(s, failed, WindowNames::FailedTouchesCaption, {Panel.x + 60, Panel.y + 190, 240, 40}, "Touches", 30);
    out.failedTouches = &Label(s, failed, WindowNames::FailedTouches, {Panel.x + 300, Panel.y + 190, 120, 40}, "0", 30);
    fl.touchesLabel = *out.failedTouches;
    out.failedTimeCaption =
        &Label(s, failed, WindowNames::FailedTimeCaption, {Panel.x + 60, Panel.y + 130, 240, 40}, "Time", 30);
    // FailedWindow has no reference to this label, so Present leaves it empty; it can be filled
    // through the returned parts.
    out.failedTime = &Label(s, failed, WindowNames::FailedTime, {Panel.x + 300, Panel.y + 130, 120, 40}, "", 30);
    // There is no next level to offer here, so Retry takes the green face and the slot that Next
    // has in the finish window. Slot 1 stays empty.
    Button(s, failed, WindowNames::FailedRetry, 2, "Retry", GoOn, RetryLevel);
    Button(s, failed, WindowNames::FailedExit, 0, "Garage", Leave, ExitToGarage);
    out.failed = &failed;

    auto& pause = Window(s, parent, WindowNames::Pause, "Paused");
    auto& pw = pause.Add<PauseWindow>();
    // The click handler keeps this reference and checks it, so a press does nothing once the pause
    // component is gone.
    Engine::Ref<PauseWindow> pref(pw);
    out.pauseResume = &Button(s, pause, WindowNames::PauseResume, 2, "Resume", GoOn,
                              [pref] { if (pref) pref->Resume(); }, Changes::Nothing);
    Button(s, pause, WindowNames::PauseRetry, 1, "Retry", Again, RetryLevel);
    Button(s, pause, WindowNames::PauseExit, 0, "Garage", Leave, ExitToGarage);
    out.pause = &pause;
    return out;
}

// The names are the only link to the windows built above, so both functions must use the same
// WindowNames. The windows start hidden, so the search has to reach hidden objects too.
LevelWindows FindLevelWindows(const Engine::Scene& s) {
    return {s.FindAnyByName(WindowNames::Finish), s.FindAnyByName(WindowNames::Failed),
            s.FindAnyByName(WindowNames::Pause)};
}

}  // namespace Kit

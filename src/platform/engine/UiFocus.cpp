#include "platform/engine/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine/Gamepad.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Ui.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiRect.h"

namespace Engine {

namespace {

// A stick pushed past this moves the focus once; it must come back under the second first.
constexpr float StickPush = 0.5f, StickRest = 0.3f;
// Buttons whose centres differ by less than this (canvas units) read as one row.
constexpr float RowSlack = 24;

struct State {
    Ref<UiButton> focused;
    bool visible = false;
    bool claimed = false;  // the car was driven in the last frame
    bool stickArmed = true;
};
State& St() {
    static State s;
    return s;
}

Vec2 CentreOf(const UiButton& b) { return b.Owner().Get<UiRect>()->rect.Center(); }

bool IsCandidate(Scene& scene, UiButton& b) {
    if (!b.focusable || !b.Owner().IsShown() || !Ui::IsInteractable(b)) return false;
    auto* rect = b.Owner().Get<UiRect>();
    return rect && rect->IsEnabled() && Ui::ButtonAt(scene, rect->rect.Center()) == &b;
}

void Focus(UiButton* b) {
    St().focused = b;
    St().visible = b != nullptr;
}

}  // namespace

std::vector<UiButton*> UiFocus::Candidates(Scene& scene) {
    std::vector<UiButton*> out;
    for (auto* b : scene.FindAll<UiButton>())
        if (IsCandidate(scene, *b)) out.push_back(b);
    // Reading order: rows from the top of the canvas (its y grows upwards), a row holding the
    // buttons whose centres lie within RowSlack of its first; left to right within a row.
    std::stable_sort(out.begin(), out.end(), [](UiButton* a, UiButton* b) { return CentreOf(*a).y > CentreOf(*b).y; });
    std::vector<std::pair<int, UiButton*>> rows;
    int row = 0;
    float rowY = out.empty() ? 0 : CentreOf(*out.front()).y;
    for (auto* b : out) {
        if (rowY - CentreOf(*b).y > RowSlack) {
            ++row;
            rowY = CentreOf(*b).y;
        }
        rows.emplace_back(row, b);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : CentreOf(*a.second).x < CentreOf(*b.second).x;
    });
    for (std::size_t i = 0; i < rows.size(); ++i) out[i] = rows[i].second;
    return out;
}

UiButton* UiFocus::Focused(Scene& scene) {
    UiButton* b = St().focused.Get();
    return b && IsCandidate(scene, *b) ? b : nullptr;
}

bool UiFocus::Visible() { return St().visible; }

void UiFocus::Next(Scene& scene, bool backwards) {
    auto all = Candidates(scene);
    if (all.empty()) return Focus(nullptr);
    auto it = std::find(all.begin(), all.end(), Focused(scene));
    if (it == all.end()) return Focus(backwards ? all.back() : all.front());
    const auto n = static_cast<long>(all.size());
    long i = (it - all.begin() + (backwards ? n - 1 : 1)) % n;
    Focus(all[static_cast<std::size_t>(i)]);
}

void UiFocus::Move(Scene& scene, Direction d) {
    UiButton* from = Focused(scene);
    auto all = Candidates(scene);
    if (!from) return Focus(all.empty() ? nullptr : all.front());
    const Vec2 at = CentreOf(*from);
    const Vec2 way = d == Direction::Up ? Vec2(0, 1) : d == Direction::Down ? Vec2(0, -1)
                   : d == Direction::Left ? Vec2(-1, 0) : Vec2(1, 0);
    // Only buttons within an eighth of a turn either side of the way; straight ahead beats a
    // nearer button off to the side.
    UiButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (auto* b : all) {
        if (b == from) continue;
        Vec2 to = CentreOf(*b) - at;
        float along = to.x * way.x + to.y * way.y;
        if (along <= 1) continue;
        float across = std::fabs(to.x * way.y - to.y * way.x);
        if (across > along) continue;
        float score = along + 2 * across;
        if (score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best) Focus(best);
    else St().visible = true;
}

bool UiFocus::Tap(Scene& scene) {
    UiButton* b = Focused(scene);
    if (!b || !St().visible) {
        // A focus the player cannot see is shown first, not pressed blind.
        if (b) St().visible = true;
        else Next(scene);
        return false;
    }
    b->Click();
    return true;
}

namespace {
// A shown, interactable button marked to close its window, each object by its first button.
bool Closes(const UiButton& b) {
    return b.closesWindow && b.Owner().Get<UiButton>() == &b && Ui::IsInteractable(b);
}
}  // namespace

bool UiFocus::CloseWindow(Scene& scene) {
    UiButton* top = nullptr;
    int topLayer = std::numeric_limits<int>::min();
    for (auto* b : scene.FindAll<UiButton>()) {
        if (!Closes(*b)) continue;
        auto* rect = b->Owner().Get<UiRect>();
        int layer = rect ? rect->layer : 0;
        if (!top || layer >= topLayer) {
            top = b;
            topLayer = layer;
        }
    }
    if (!top) return false;
    top->Click();
    return true;
}

bool UiFocus::WindowOpen(Scene& scene) {
    auto buttons = scene.FindAll<UiButton>();
    return std::any_of(buttons.begin(), buttons.end(), [](UiButton* b) { return Closes(*b); });
}

void UiFocus::ClaimDrivingKeys() { St().claimed = true; }

namespace {
std::function<bool()>& Cover() {
    static std::function<bool()> cover;
    return cover;
}
}  // namespace

void UiFocus::SetCover(std::function<bool()> covered) { Cover() = std::move(covered); }
bool UiFocus::Covered() { return Cover() && Cover()(); }

void UiFocus::AfterLatch(Scene* scene) {
    auto& s = St();
    const bool claimed = std::exchange(s.claimed, false);
    if (!scene || Covered()) return;
    // The mouse or a finger hides the focus; it stays where it was.
    if (Input::ButtonWentDown()) s.visible = false;
    for (const auto& t : Input::Touches())
        if (t.began) s.visible = false;

    // The car's keys are the car's while it is driven and no window is open.
    auto carKeys = [&] { return claimed && !WindowOpen(*scene); };
    if (Input::KeyPressed(Key::Tab)) Next(*scene, Input::KeyHeld(Key::Shift));
    const bool arrows = Input::KeyPressed(Key::Up) || Input::KeyPressed(Key::Down) ||
                        Input::KeyPressed(Key::Left) || Input::KeyPressed(Key::Right);
    if (arrows && !carKeys()) {
        if (Input::KeyPressed(Key::Up)) Move(*scene, Direction::Up);
        if (Input::KeyPressed(Key::Down)) Move(*scene, Direction::Down);
        if (Input::KeyPressed(Key::Left)) Move(*scene, Direction::Left);
        if (Input::KeyPressed(Key::Right)) Move(*scene, Direction::Right);
    }
    if (Pad::Pressed(PadButton::DPadUp)) Move(*scene, Direction::Up);
    if (Pad::Pressed(PadButton::DPadDown)) Move(*scene, Direction::Down);
    if (Pad::Pressed(PadButton::DPadLeft)) Move(*scene, Direction::Left);
    if (Pad::Pressed(PadButton::DPadRight)) Move(*scene, Direction::Right);
    {
        const float x = Pad::Axis(PadAxis::LeftX), y = Pad::Axis(PadAxis::LeftY);
        const float push = std::max(std::fabs(x), std::fabs(y));
        if (s.stickArmed && push > StickPush && !carKeys()) {
            s.stickArmed = false;
            if (std::fabs(x) >= std::fabs(y)) Move(*scene, x > 0 ? Direction::Right : Direction::Left);
            else Move(*scene, y > 0 ? Direction::Down : Direction::Up);  // the pad's y grows downwards
        } else if (push < StickRest) {
            s.stickArmed = true;
        }
    }
    if (Input::KeyPressed(Key::Enter) || ((Input::KeyPressed(Key::Space) || Pad::Pressed(PadButton::A)) && !carKeys()))
        Tap(*scene);
    if (Pad::Pressed(PadButton::B)) CloseWindow(*scene);
}

void UiFocus::Reset() { St() = State{}; }

}  // namespace Engine

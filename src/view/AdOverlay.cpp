/*
 * Paints the simulator's adverts and turns key and pointer presses into calls on its manager.
 * Painting only reads the manager's state, while taking presses may close or click an advert, so
 * the two can run separately. The id of the advert seen in one frame is kept for the next, and
 * that is how a press made before the card was visible is told apart. Presses must therefore be
 * taken once per frame, after painting.
 */
#include "view/AdOverlay.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/adsdk/Manager.h"
#include "platform/engine/Gamepad.h"
#include "platform/engine/Input.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "platform/engine/UiFocus.h"
#include "view/Sprites.h"

namespace View {

namespace {

using Engine::Color;
using Engine::Rect;
using Engine::Vec2;

constexpr Color Night{0.05f, 0.08f, 0.2f, 1};
constexpr Color Stripe{0.1f, 0.16f, 0.36f, 1};
constexpr Color Gold{0.98f, 0.72f, 0.16f, 1};
constexpr Color Paint{0.86f, 0.16f, 0.14f, 1};
constexpr Color PaintDark{0.6f, 0.09f, 0.08f, 1};
constexpr Color Glass{0.55f, 0.78f, 0.95f, 1};
constexpr Color Tyre{0.07f, 0.07f, 0.08f, 1};
constexpr Color Rim{0.75f, 0.77f, 0.8f, 1};
constexpr Color Faint{1, 1, 1, 0.7f};
constexpr Color Button{0.15f, 0.15f, 0.18f, 0.92f};

void Shape(UiPainter& p, const char* sprite, const Rect& r, const Color& c) {
    Triangles t;
    Sprites::Build(sprite, r, t);
    p.Fill(t, c);
}

// Fills the outline as a fan around the mean of its corners: a stripe with x = 100 has its centre
// at (310, 360). This suits convex outlines, or others whose whole edge can be seen from that
// point. The ring must not be empty, since its size is the divisor.
void Polygon(UiPainter& p, const std::vector<Vec2>& ring, const Color& c) {
    Vec2 centre{0};
    for (auto v : ring) centre += v;
    centre /= static_cast<float>(ring.size());
    Triangles t;
    AddFan(centre, ring, t);
    p.Fill(t, c);
}

void Wheel(UiPainter& p, Vec2 at, float radius) {
    Triangles tyre, rim;
    AddFan(at, EllipseRing({at.x - radius, at.y - radius, 2 * radius, 2 * radius}), tyre);
    // The rim takes 0.55 of the tyre's radius and is filled after it, which leaves a dark band
    // around it.
    float r = radius * 0.55f;
    AddFan(at, EllipseRing({at.x - r, at.y - r, 2 * r, 2 * r}), rim);
    p.Fill(tyre, Tyre);
    p.Fill(rim, Rim);
}

// The game's sports car in profile, large, on a road that runs out of the card.
void Car(UiPainter& p) {
    p.FillRect({0, 170, Engine::CanvasWidth, 14}, Color{1, 1, 1, 0.15f});
    Polygon(p, {{300, 230}, {980, 230}, {990, 300}, {930, 340}, {330, 340}, {290, 290}}, Paint);
    Polygon(p, {{450, 340}, {850, 340}, {760, 430}, {540, 430}}, PaintDark);
    Polygon(p, {{480, 345}, {640, 345}, {640, 415}, {555, 415}}, Glass);
    Polygon(p, {{660, 345}, {815, 345}, {748, 415}, {660, 415}}, Glass);
    p.FillRect({300, 286, 680, 8}, Color{1, 1, 1, 0.25f});
    Shape(p, "rounded", {955, 300, 30, 18}, Gold);  // the head lamp
    // The centre at 232 less the radius of 62 puts the foot of the tyres at y = 170, the lower
    // edge of the road strip. The wheels come last so that they cover the lower edge of the body.
    Wheel(p, {430, 232}, 62);
    Wheel(p, {850, 232}, 62);
}

void Card(const AdSdk::Showing& ad, double now, UiPainter& p) {
    p.FillRect({0, 0, Engine::CanvasWidth, Engine::CanvasHeight}, Night);
    for (int i = 0; i < 6; ++i) {
        // Stripes are 300 apart and lean 300 to the right over the card's height. The first starts
        // off the canvas at x = -200 and meets the top edge between 100 and 220, which fills the
        // upper left corner.
        float x = -200.f + static_cast<float>(i) * 300.f;
        Polygon(p, {{x, 0}, {x + 120, 0}, {x + 420, 720}, {x + 300, 720}}, Stripe);
    }
    Car(p);
    bool rewarded = ad.format == AdSdk::AdFormat::Rewarded;
    p.Text("RAVELO PARKING", {0, 560, Engine::CanvasWidth, 100}, 84, Gold, Engine::TextAlign::Center);
    p.Text(rewarded ? "Watch to the end to earn your reward" : "Ten levels. One city. Park it perfectly.",
           {0, 490, Engine::CanvasWidth, 60}, 34, Engine::White, Engine::TextAlign::Center);

    Shape(p, "rounded", {20, 656, 110, 40}, Gold);
    p.Text("Advert", {20, 656, 110, 40}, 22, Night, Engine::TextAlign::Center);

    // Rounds up, so 4.2 s left reads as 5 and the count reaches 0 only at the end. The small
    // subtraction keeps a rounding error such as 3.0000001 from showing as 4.
    int left = static_cast<int>(std::ceil(ad.SecondsLeft(now) - 1e-6));
    std::string line = rewarded ? (ad.completed ? "Reward earned" : "Reward in " + std::to_string(left) + " s")
                                : (left > 0 ? "Advert ends in " + std::to_string(left) + " s" : "Advert over");
    p.Text(line, {0, 70, Engine::CanvasWidth, 50}, 32, Faint, Engine::TextAlign::Center);
    // The share of the advert already shown, held within 0 to 1: 5 s into a 20 s advert gives
    // 0.25, a bar 320 wide. An advert without a length counts as fully shown, which also avoids
    // dividing by zero.
    float shown = ad.lengthSeconds > 0 ? static_cast<float>(Engine::Clamp01(static_cast<float>((now - ad.startedAt) / ad.lengthSeconds))) : 1.f;
    p.FillRect({0, 0, Engine::CanvasWidth * shown, 12}, Gold);

    if (ad.CanClose(now)) {
        Shape(p, "rounded", AdCloseButton, Button);
        // Closing a rewarded advert before its end forgoes the reward.
        p.Text(rewarded && !ad.completed ? "Skip  \u2715" : "Close  \u2715", AdCloseButton, 26, Engine::White,
               Engine::TextAlign::Center);
    }
}

void Banner(const AdSdk::AdView& view, UiPainter& p) {
    Rect r = view.CanvasRect();
    p.FillRect(r, Night);
    p.FillRect({r.x, r.y, 6, r.h}, Gold);
    Shape(p, "rounded", {r.x + 14, r.y + 13, 34, 24}, Gold);
    p.Text("Ad", {r.x + 14, r.y + 13, 34, 24}, 16, Night, Engine::TextAlign::Center);
    // The text starts 56 in, past the tag that ends at 48, and the width of r.w - 62 leaves 6 free
    // at the right.
    p.Text("Ravelo Parking: drive free", {r.x + 56, r.y, r.w - 62, r.h}, 20, Engine::White, Engine::TextAlign::Left);
}

// The advert drawn in the last frame: a press is the advert's only once it has been on screen.
std::uint64_t g_drawnBefore = 0;
// The constant exists so that its initialiser registers the reset at start-up. An id left over
// from before a reset could match a new advert's and let its opening press through.
const bool g_drawnResets = Engine::StaticState::OnReset([] { g_drawnBefore = 0; });

// The card's and the banner's own presses, this frame.
void Press(AdSdk::Manager& m) {
    // The press (or key) that opened the advert came in this very frame: it was meant for the
    // button beneath, not for the card.
    if (const AdSdk::Showing* ad = m.Current(); ad && ad->id != g_drawnBefore) return;
    using Engine::Input;
    using Engine::Key;
    using Engine::Pad;
    using Engine::PadButton;
    // Keys are looked at before the pointer. The result of Close is ignored, and a pointer press
    // in the same frame is dropped.
    if (m.Current() && (Input::KeyPressed(Key::Escape) || Input::KeyPressed(Key::Enter) ||
                        Input::KeyPressed(Key::Space) || Pad::Pressed(PadButton::B) || Pad::Pressed(PadButton::A))) {
        m.Close();
        return;
    }
    if (!Engine::Input::ButtonWentDown()) return;
    Vec2 at = Engine::Ui::ToCanvas(Engine::Input::PointerPosition());
    if (m.Current()) {
        // If Close returns false, a press within the button's rect falls through and counts as a
        // click on the advert.
        if (AdCloseButton.Contains(at) && m.Close()) return;
        m.ClickAdvert();
        return;
    }
    // Reached only when no full-screen advert is current, so a banner hidden beneath a card cannot
    // be clicked.
    if (auto* banner = m.Banner(); banner && banner->IsVisible() && banner->CanvasRect().Contains(at)) banner->Click();
}

}  // namespace

void TakeAdvertPresses() {
    AdSdk::Manager* m = AdSdk::CurrentManager();
    if (!m) return;
    const AdSdk::Showing* ad = m->Current();
    // The id is copied before Press, which may close the advert, so the pointer is not used
    // afterwards. Zero stands for no advert.
    const std::uint64_t shown = ad ? ad->id : 0;
    {
        // The scene's input is muted under the advert; the card's own controls read it as it came.
        Engine::Input::Unmuted raw;
        Press(*m);
    }
    // Stored after Press, so that Press compares with the previous frame. When advert 7 appears,
    // the stored id is still 0 and its presses are ignored; the next frame finds 7 and accepts
    // them.
    g_drawnBefore = shown;
}

void CoverScenesWithAdverts() {
    // The manager is looked up at each query, so the cover follows adverts as they come and go. A
    // banner alone does not count as cover.
    Engine::UiFocus::SetCover([] {
        AdSdk::Manager* m = AdSdk::CurrentManager();
        return m && m->Current();
    });
}

void PaintAdverts(Engine::Scene&, UiPainter& painter) {
    AdSdk::Manager* m = AdSdk::CurrentManager();
    if (!m) return;
    // Real time drives the countdown, so it goes on while game time stands still.
    double now = Engine::Time::RealNow();
    // The banner is painted first, so that a full-screen card hides it.
    if (auto* banner = m->Banner(); banner && banner->IsVisible()) Banner(*banner, painter);
    if (const AdSdk::Showing* ad = m->Current()) Card(*ad, now, painter);
}

void DrawAdverts(Engine::Scene& scene, UiPainter& painter) {
    PaintAdverts(scene, painter);
    TakeAdvertPresses();
}

}  // namespace View

/*
 * Lays the replay controls out as fixed rectangles in canvas units and uses them both to paint the
 * bar and to find what lies under a point, so a button that is moved takes its click area along.
 * The timeline is the exception: it is painted at Track but takes clicks over the larger TrackHit.
 * Nothing is kept between calls: DrawReplayBar paints from the state it is given, and HitReplayBar
 * answers from the point alone.
 */
#include "view/ReplayBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "view/Sprites.h"

namespace View {

namespace {

using Engine::Color;
using Engine::Rect;
using Engine::Vec2;

// The strip along the canvas's foot and what lies on it (canvas units, origin lower left).
constexpr Rect Strip{0, 0, Engine::CanvasWidth, 132};
constexpr Rect TitleRow{20, 94, 1240, 30};
constexpr Rect Track{128, 64, 1024, 10};
// Reaches 8 units past each end of Track, 14 below and 12 above it, so the thin groove is easy to
// hit; TimelineShare clamps the surplus at the ends.
constexpr Rect TrackHit{120, 50, 1040, 36};
constexpr Rect NowLabel{8, 50, 112, 36};
constexpr Rect LengthLabel{1160, 50, 112, 36};
constexpr Rect PlayPause{16, 8, 60, 40};
constexpr float SpeedX = 88, SpeedW = 70, SpeedGap = 6;
constexpr Rect CameraButton{478, 8, 150, 40};
constexpr Rect Hints{642, 6, 486, 44};
constexpr Rect LeaveButton{1140, 8, 124, 40};

constexpr Color Shade{0.03f, 0.05f, 0.11f, 1};
constexpr Color Face{0.17f, 0.2f, 0.3f, 0.95f};
constexpr Color Gold{0.98f, 0.72f, 0.16f, 1};
constexpr Color Night{0.05f, 0.08f, 0.2f, 1};
constexpr Color Faint{1, 1, 1, 0.72f};
constexpr Color Groove{1, 1, 1, 0.22f};
constexpr Color Mark{0.45f, 0.85f, 0.45f, 1};

// Each button starts 76 units after the one before: button 4 begins at 88 + 4 * 76 = 392 and ends
// at 462, short of CameraButton at 478. A sixth would run into it.
Rect SpeedButton(int i) { return {SpeedX + static_cast<float>(i) * (SpeedW + SpeedGap), 8, SpeedW, 40}; }

void Rounded(UiPainter& p, const Rect& r, const Color& c) {
    Triangles t;
    Sprites::Build("rounded", r, t);
    p.Fill(t, c);
}

std::string SpeedText(double speed) {
    char text[16];
    // Two significant digits keep 0.25 and 0.5 exact; from 1 up no decimals are shown, so 1.25
    // would read as 1.
    std::snprintf(text, sizeof text, speed < 1 ? "%.2g\u00d7" : "%.0f\u00d7", speed);
    return text;
}

// A play triangle or two pause bars in the middle of r.
void PlayPauseGlyph(UiPainter& p, const Rect& r, bool showPlay) {
    const Vec2 c = r.Center();
    Triangles t;
    if (showPlay) {
        t = {{c.x - 8, c.y - 11}, {c.x - 8, c.y + 11}, {c.x + 12, c.y}};
    } else {
        AddRect({c.x - 10, c.y - 11, 7, 22}, t);
        AddRect({c.x + 3, c.y - 11, 7, 22}, t);
    }
    p.Fill(t, Engine::White);
}

}  // namespace

std::string ReplayClock(double seconds) {
    // Rounding to whole tenths before splitting lets the carry reach the minutes: 59.96 s becomes
    // 600 tenths and reads 1:00.0, not 0:60.0. Negative times read 0:00.0.
    const long tenths = std::lround(std::max(0.0, seconds) * 10);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

bool OnReplayBar(Vec2 canvas) { return Strip.Contains(canvas); }

// Uses x alone, so a drag may wander above or below the track: x = 640 gives (640 - 128) / 1024 =
// 0.5.
double TimelineShare(Vec2 canvas) { return std::clamp((canvas.x - Track.x) / Track.w, 0.f, 1.f); }

ReplayHit HitReplayBar(Vec2 canvas) {
    if (!Strip.Contains(canvas)) return {};
    // The areas tested here do not overlap (the buttons end at y = 48, TrackHit starts at 50), so
    // their order does not matter.
    if (PlayPause.Contains(canvas)) return {ReplayControl::PlayPause};
    for (int i = 0; i < ReplaySpeedCount; ++i)
        if (SpeedButton(i).Contains(canvas)) return {ReplayControl::Speed, i};
    if (TrackHit.Contains(canvas)) return {ReplayControl::Timeline, 0, TimelineShare(canvas)};
    if (CameraButton.Contains(canvas)) return {ReplayControl::Camera};
    if (LeaveButton.Contains(canvas)) return {ReplayControl::Leave};
    return {};
}

void DrawReplayBar(const ReplayBarState& s, UiPainter& p) {
    // Keeps the index inside ReplaySpeeds: 7 becomes 4, the fastest.
    const int speed = std::clamp(s.speed, 0, ReplaySpeedCount - 1);
    p.FillRect(Strip, Shade);
    p.FillRect({Strip.x, Strip.y + Strip.h - 3, Strip.w, 3}, Gold);

    // What is played, and how: the word a player looks for first.
    p.Text("REPLAY  \u00b7  " + s.title, TitleRow, 20, Gold, Engine::TextAlign::Left);
    // The end is tested first, so a replay that is both paused and at its end shows the hint to
    // play it again.
    const std::string how = s.atEnd   ? "End of the replay: Home plays it again"
                            : s.paused ? "Paused"
                                       : "Playing at " + SpeedText(ReplaySpeeds[speed]);
    p.Text(how, TitleRow, 20, Engine::White, Engine::TextAlign::Right);

    // The timeline: the part played in gold, where attempts ended in green, a knob where it stands.
    const double share = s.length > 0 ? std::clamp(s.seconds / s.length, 0.0, 1.0) : 0;
    p.FillRect(Track, Groove);
    p.FillRect({Track.x, Track.y, Track.w * static_cast<float>(share), Track.h}, Gold);
    for (double m : s.marks) {
        // Without a length a mark has no place on the track, and the division below would be by
        // zero.
        if (s.length <= 0) break;
        const float x = Track.x + Track.w * static_cast<float>(std::clamp(m / s.length, 0.0, 1.0));
        p.FillRect({x - 2, Track.y - 6, 4, Track.h + 12}, Mark);
    }
    const float knobX = Track.x + Track.w * static_cast<float>(share);
    Triangles knob;
    AddFan({knobX, Track.y + Track.h / 2}, EllipseRing({knobX - 11, Track.y + Track.h / 2 - 11, 22, 22}, 24), knob);
    p.Fill(knob, Engine::White);
    p.Text(ReplayClock(s.seconds), NowLabel, 20, Engine::White, Engine::TextAlign::Center);
    p.Text(ReplayClock(s.length), LengthLabel, 20, Faint, Engine::TextAlign::Center);

    Rounded(p, PlayPause, Face);
    PlayPauseGlyph(p, PlayPause, s.paused || s.atEnd);
    for (int i = 0; i < ReplaySpeedCount; ++i) {
        const bool chosen = i == speed;
        Rounded(p, SpeedButton(i), chosen ? Gold : Face);
        p.Text(SpeedText(ReplaySpeeds[i]), SpeedButton(i), 20, chosen ? Night : Engine::White, Engine::TextAlign::Center);
    }
    if (s.cameras) {
        Rounded(p, CameraButton, Face);
        p.Text("Camera  (" + s.cameraKey + ")", CameraButton, 19, Engine::White, Engine::TextAlign::Center);
    }
    p.Text(s.pauseKey + " pause   \u2190/\u2192 one frame   Shift+\u2190/\u2192 one second\n"
                        "\u2191/\u2193 speed   Home/End start/end   drag the timeline",
           Hints, 16, Faint, Engine::TextAlign::Center);
    Rounded(p, LeaveButton, Face);
    p.Text("Leave  (Q)", LeaveButton, 19, Engine::White, Engine::TextAlign::Center);
}

}  // namespace View

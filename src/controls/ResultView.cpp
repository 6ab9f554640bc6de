/*
 * Waits for the level's attempt to end, then measures the car's footprint against the bay once and
 * turns the result into a line of text and a flat plan. OnStarted builds the plan's pieces under
 * the panel; Present later only moves, colours, shows or hides them. OnFrame decides when to
 * present and when the panel shows, with _presented keeping the plan fixed until the level is
 * being driven again.
 */
#include "controls/ResultView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "controls/CarBody.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/kit/SettingsScreen.h"

namespace Ravelo::Controls {

using Engine::Vec2;
using Engine::Vec3;

ResultView::Placement ResultView::Measure(Vec3 carPos, Engine::Quat carRot, Vec2 carSize, Vec3 bayPos,
                                          Engine::Quat bayRot, Vec2 baySize) {
    Placement p;
    const Engine::Quat toBay = glm::inverse(bayRot);
    const Vec3 centre = toBay * (carPos - bayPos);
    p.offset = std::hypot(centre.x, centre.z);
    p.centreInside = std::abs(centre.x) <= baySize.x / 2 && std::abs(centre.z) <= baySize.y / 2;
    const Vec3 axis = toBay * (carRot * Vec3(0, 0, 1));
    const float yaw = glm::degrees(std::atan2(axis.x, axis.z));
    // The remainder folds the yaw into -90..90, so nose-in and nose-out count alike: 170 degrees
    // becomes -10 and reads as 10 off.
    p.angle = std::abs(std::remainder(yaw, 180.f));
    p.over = 0;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            const Vec3 corner = toBay * (carPos + carRot * Vec3(sx * carSize.x / 2, 0, sz * carSize.y / 2) - bayPos);
            const float overSide = std::abs(corner.x) - baySize.x / 2, overEnd = std::abs(corner.z) - baySize.y / 2;
            // Over the bay's end lines it is the car's end that reaches out, over its sides the
            // car's side, unless the car stands across the bay.
            const bool along = p.angle < 45;
            // Strictly greater, so corners that reach equally far keep the first one's name, and
            // an end wins a tie against a side of the same corner.
            if (overEnd > p.over) {
                p.over = overEnd;
                p.part = along ? (sz > 0 ? "front" : "rear") : (sx > 0 ? "right side" : "left side");
            }
            if (overSide > p.over) {
                p.over = overSide;
                p.part = along ? (sx > 0 ? "right side" : "left side") : (sz > 0 ? "front" : "rear");
            }
        }
    return p;
}

// The cases are tried in order: a centre off the bay hides any talk of lines. Overhang up to 5 mm
// counts as inside, and more is never printed as 0.0: 0.03 m rounds to 0 and is raised to 0.1.
std::string ResultView::Describe(const Placement& p) {
    char text[96];
    if (!p.centreInside)
        std::snprintf(text, sizeof text, "outside the bay, %.1f m from it", std::max(0.1, std::round(p.offset * 10) / 10.0));
    else if (p.over > 0.005f)
        std::snprintf(text, sizeof text, "%s %.1f m over the line", p.part.c_str(), std::max(0.1, std::round(p.over * 10) / 10.0));
    else
        std::snprintf(text, sizeof text, "centred within %d cm, %d\u00b0 off", static_cast<int>(std::lround(p.offset * 100)),
                      static_cast<int>(std::lround(p.angle)));
    return text;
}

namespace {

Engine::SceneObject& Piece(Engine::Scene& scene, Engine::SceneObject& parent, const char* name, Engine::Color color,
                           int layer) {
    auto& o = scene.CreateObject(name, &parent);
    auto& r = o.Add<Engine::UiRect>(Engine::Rect{0, 0, 0, 0}, layer);
    r.catchesPointer = false;
    o.Add<Engine::UiImage>().color = color;
    return o;
}

}  // namespace

// The panel has to be set before this runs: Present indexes _rows up to Slices whenever there is a
// panel, and the rows are made only here.
void ResultView::OnStarted() {
    auto* p = panel.Get();
    if (p) {
        const auto* rect = p->Get<Engine::UiRect>();
        const int layer = rect ? rect->layer : 0;
        // The bay's four lines, then the footprint's rows over them.
        const Engine::Color line{0.95f, 0.95f, 0.95f, 1};
        for (const char* name : {"ResultBayLine", "ResultBayLine", "ResultBayLine", "ResultBayLine"})
            Piece(GetScene(), *p, name, line, layer);
        for (int i = 0; i < Slices; ++i) _rows.emplace_back(&Piece(GetScene(), *p, "ResultFootprint", Engine::White, layer));
    }
    // _shown begins as true so that this first call gets past the early return in Show and really
    // hides the panel.
    Show(false);
}

void ResultView::Show(bool on) {
    if (on == _shown) return;
    _shown = on;
    if (auto* p = panel.Get()) p->SetShown(on);
}

// The rectangles come in the order of _rows, from the lowest y of the footprint to the highest.
std::vector<Engine::Rect> ResultView::FootprintRows() const {
    std::vector<Engine::Rect> out;
    for (const auto& r : _rows)
        if (r && r->IsSelfShown())
            if (auto* rect = r->Get<Engine::UiRect>()) out.push_back(rect->rect);
    return out;
}

// Needs a level whose bay is set, which OnFrame checks when it picks one. The label is filled in
// even when there is no panel to draw on.
void ResultView::Present(const Kit::ParkingLevel& level, const Kit::VehicleController& car) {
    const CarBody box = BodyOf(car);
    const auto& t = car.GetTransform();
    const auto& bay = level.bay->GetTransform();
    // The body's centre is measured, not the car's transform origin, which may lie elsewhere in
    // the car.
    const Placement p = Measure(t.TransformPoint(box.centre), t.Rotation(), {box.size.x, box.size.z}, bay.Position(),
                                bay.Rotation(), level.baySize);
    if (auto* l = label.Get()) l->text = Describe(p);
    auto* panelObject = panel.Get();
    if (!panelObject) return;

    // The plan: the bay's length up, scaled to fit with a border, centred in `plan`.
    const Vec2 bs = level.baySize;
    // The tighter direction sets one scale for both: a 2.5 by 5 m bay with a 1 m border in a 200
    // by 260 plan gives min(44.4, 37.1), so 37.1 units per metre.
    const float scale = std::min(plan.w / (bs.x + 2 * border), plan.h / (bs.y + 2 * border));
    const Vec2 mid{plan.x + plan.w / 2, plan.y + plan.h / 2};
    auto toPlan = [&](Vec3 world) {
        const Vec3 local = glm::inverse(bay.Rotation()) * (world - bay.Position());
        return mid + Vec2(local.x, local.z) * scale;
    };
    // The bay's lines, 0.1 m wide, just inside its edges as they are painted.
    const float w = std::max(2.f, 0.1f * scale);
    const float x0 = mid.x - bs.x / 2 * scale, x1 = mid.x + bs.x / 2 * scale;
    const float y0 = mid.y - bs.y / 2 * scale, y1 = mid.y + bs.y / 2 * scale;
    const Engine::Rect lines[] = {{x0, y0, w, y1 - y0}, {x1 - w, y0, w, y1 - y0}, {x0, y0, x1 - x0, w}, {x0, y1 - w, x1 - x0, w}};
    int k = 0;
    for (auto* child : panelObject->GetTransform().Children())
        if (child->Owner().Name() == std::string("ResultBayLine") && k < 4)
            child->Owner().Get<Engine::UiRect>()->rect = lines[k++];

    // The footprint row by row: where each row's middle line crosses the car's outline.
    Vec2 corners[4];
    int c = 0;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            corners[c++] = toPlan(t.TransformPoint(box.centre + Vec3(sx * box.size.x / 2, 0, sz * box.size.z / 2)));
    // The loops yield left-rear, left-front, right-rear, right-front; unswapped, two of the edges
    // walked below would be the diagonals.
    std::swap(corners[2], corners[3]);  // round the outline in order
    float lo = corners[0].y, hi = corners[0].y;
    for (const Vec2& q : corners) {
        lo = std::min(lo, q.y);
        hi = std::max(hi, q.y);
    }
    const float rowHeight = (hi - lo) / Slices;
    // The same 5 mm limit as in Describe, so the colour and the text agree.
    const Engine::Color fill = p.over > 0.005f ? Engine::Color{0.95f, 0.3f, 0.25f, 0.9f} : Engine::Color{0.3f, 0.85f, 0.4f, 0.9f};
    for (int i = 0; i < Slices; ++i) {
        auto* row = _rows[static_cast<std::size_t>(i)].Get();
        if (!row) continue;
        const float y = lo + rowHeight * (static_cast<float>(i) + 0.5f);
        // Starts inside out, so a row that no edge crosses keeps right below left and is hidden.
        float left = 1e9f, right = -1e9f;
        for (int e = 0; e < 4; ++e) {
            const Vec2 a = corners[e], b = corners[(e + 1) % 4];
            // Skips edges wholly above or below the row's middle, and level ones, which would
            // divide by zero in the next step.
            if ((a.y - y) * (b.y - y) > 0 || a.y == b.y) continue;
            const float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        // Only what lies on the plan: a car far from the bay is not drawn across the screen.
        const float bottom = lo + rowHeight * static_cast<float>(i);
        // Sideways a row is cut to the plan, but up and down it is shown whole or not at all.
        left = std::max(left, plan.x);
        right = std::min(right, plan.x + plan.w);
        const bool shown = right > left && bottom >= plan.y && bottom + rowHeight <= plan.y + plan.h;
        row->SetShown(shown);
        if (!shown) continue;
        // The extra half unit overlaps the next row, so no seams show between them.
        row->Get<Engine::UiRect>()->rect = {left, bottom, right - left, rowHeight + 0.5f};
        row->Get<Engine::UiImage>()->color = fill;
    }
}

void ResultView::OnFrame() {
    if (!_car) _car = GetScene().FindFirst<Kit::VehicleController>();
    Kit::ParkingLevel* level = nullptr;
    // With several shown levels that have a bay, the last one found is used.
    for (auto* l : GetScene().FindAll<Kit::ParkingLevel>())
        if (l->bay && l->Owner().IsShown()) level = l;
    const bool ended = level && level->State() != Kit::ParkingLevel::Outcome::Driving;
    const bool on = ended && _car && Kit::SettingsScreen::AidOn(Kit::SettingsScreen::Aid::ResultView);
    // Presents once per ended attempt. If the setting is switched off and on again meanwhile, the
    // same plan returns; if it is first switched on after the end, the plan is drawn then.
    if (on && !_presented) {
        Present(*level, *_car);
        _presented = true;
    }
    // Driving again, or having no level, arms the view for the next end.
    if (!ended) _presented = false;
    Show(on);
}

}  // namespace Ravelo::Controls

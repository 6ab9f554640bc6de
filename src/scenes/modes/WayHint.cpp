#include "scenes/modes/WayHint.h"

#include <cmath>

#include "planner/LevelProblem.h"
#include "platform/engine/Gamepad.h"
#include "platform/engine/Input.h"
#include "platform/engine/KeyBindings.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/kit/LevelResult.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/VehicleController.h"
#include "scenes/modes/CityBuilders.h"
#include "scenes/play/SceneKit.h"
#include "state/PrefKeys.h"

namespace Ravelo::Scenes {

namespace {

using Engine::Vec2;
using Engine::Vec3;

// The bay marker's green and its rim's dark green.
constexpr Engine::Color Line{0.2f, 0.95f, 0.55f, 1};
constexpr Engine::Color Rim{0.03f, 0.22f, 0.12f, 1};
// Metres: the line's width and the dark rim's under it (the line holds against bright ground as
// the bay guide's arrow does), its height above the car's ground (over the bay's paint), an
// arrow every ArrowSpacing along a run, its arms' length, and the mark's radius.
constexpr float LineWidth = 0.14f, RimWidth = 0.3f, LineLift = 0.04f, ArrowSpacing = 2.5f, ArmLength = 0.8f,
                MarkRadius = 0.5f;
constexpr float ArmAngle = 35;  // degrees each arm stands off the way back from the tip
constexpr float PlanSeconds = 0.3f;
constexpr Engine::Rect HintButtonRect{1180, 570, 80, 60};
constexpr Engine::Rect MessageRect{440, 520, 400, 56};

Engine::MaterialPtr Glowing(const char* name, Engine::Color c) {
    auto m = Engine::MakeMaterial(name, c);
    m->emissive = true;
    return m;
}

// A flat box on the ground from a to b.
void Bar(Engine::Scene& s, Engine::SceneObject& root, Vec2 a, Vec2 b, float y, float width, const Engine::MaterialPtr& m) {
    const Vec2 d = b - a;
    const float length = glm::length(d);
    if (length < 1e-3f) return;
    auto& o = s.CreateObject("WayLine", &root);
    o.GetTransform().SetPosition({(a.x + b.x) / 2, y, (a.y + b.y) / 2});
    o.GetTransform().SetRotation(Engine::FromEuler({0, glm::degrees(std::atan2(d.x, d.y)), 0}));
    o.GetTransform().SetLocalScale({width, 0.02f, length + width});
    o.Add<Engine::MeshHolder>(Engine::Primitive::Box);
    o.Add<Engine::MeshRenderer>(m);
}

void Disc(Engine::Scene& s, Engine::SceneObject& root, Vec2 at, float y, float radius, const Engine::MaterialPtr& m) {
    auto& o = s.CreateObject("WayMark", &root);
    o.GetTransform().SetPosition({at.x, y, at.y});
    o.GetTransform().SetLocalScale({2 * radius, 0.02f, 2 * radius});
    o.Add<Engine::MeshHolder>(Engine::Primitive::Cylinder);
    o.Add<Engine::MeshRenderer>(m);
}

}  // namespace

void WayHint::Clear() {
    if (_drawn) GetScene().Destroy(*_drawn);
    _drawn = {};
    if (messagePanel) messagePanel->Hide();
    _until = -1;
    _runs = 0;
}

void WayHint::Show() {
    auto& scene = GetScene();
    auto* level = scene.FindFirst<Kit::ParkingLevel>();
    auto* car = scene.FindFirst<Kit::VehicleController>();
    if (!level || !car || level->State() != Kit::ParkingLevel::Outcome::Driving || level->IsHeld()) return;
    Clear();
    _used = true;
    Engine::Prefs().WriteInt(Kit::Play().Key(UsedKey, "hint", Kit::Play().Level()), 1);
    _until = Engine::Time::Now() + seconds;

    std::string why;
    Planner::PlanOptions options;
    options.budgetSeconds = PlanSeconds;
    const auto problem = Planner::LevelProblem(scene, *level, *car, why);
    const Planner::Plan plan = problem ? Planner::PlanToDrive(*problem, options) : Planner::Plan{};
    if (!plan.Found()) {
        if (message) message->text = NoWay;
        if (messagePanel) messagePanel->Show();
        return;
    }
    auto& root = scene.CreateObject("WayHintPath");
    _drawn = root;
    const float y = car->GetTransform().Position().y + LineLift;
    const auto line = Glowing("way line", Line), rim = Glowing("way rim", Rim);
    for (const Planner::Segment& seg : plan.segments) {
        ++_runs;
        // The line, a piece every few poses; an arrow every ArrowSpacing, pointing the way the
        // car goes (backwards on a reverse run, so it reads as the car's travel).
        float since = 0, arrowAt = ArrowSpacing / 2;
        std::size_t from = 0;
        for (std::size_t i = 1; i < seg.poses.size(); ++i) {
            const Vec2 a = seg.poses[i - 1].position, b = seg.poses[i].position;
            since += glm::length(b - a);
            if (i - from >= 5 || i + 1 == seg.poses.size()) {
                Bar(scene, root, seg.poses[from].position, b, y - 0.005f, RimWidth, rim);
                Bar(scene, root, seg.poses[from].position, b, y + 0.005f, LineWidth, line);
                from = i;
            }
            if (since >= arrowAt && glm::length(b - a) > 1e-4f) {
                arrowAt += ArrowSpacing;
                const Vec2 travel = glm::normalize(b - a);
                for (float side : {-1.f, 1.f}) {
                    const float turn = glm::radians(180 + side * ArmAngle);
                    const Vec2 arm{travel.x * std::cos(turn) + travel.y * std::sin(turn),
                                   -travel.x * std::sin(turn) + travel.y * std::cos(turn)};
                    Bar(scene, root, b, b + arm * ArmLength, y, RimWidth, rim);
                    Bar(scene, root, b, b + arm * ArmLength, y + 0.01f, LineWidth, line);
                }
            }
        }
    }
    // A mark where the car stops and changes direction: a dark ring round a green centre.
    for (std::size_t i = 1; i < plan.segments.size(); ++i) {
        const Vec2 at = plan.segments[i].poses.front().position;
        Disc(scene, root, at, y + 0.015f, MarkRadius, rim);
        Disc(scene, root, at, y + 0.02f, MarkRadius * 0.55f, line);
    }
}

void WayHint::OnFrame() {
    if (Engine::KeyBindings::Pressed(Engine::Action::Hint) || Engine::Pad::Pressed(Engine::PadButton::X)) Show();
    if (_until >= 0 && Engine::Time::Now() >= _until) Clear();
    if (_used && finishNote && !finishNote->IsShown())
        if (auto* level = GetScene().FindFirst<Kit::ParkingLevel>(); level && level->State() == Kit::ParkingLevel::Outcome::Finished) {
            Clear();
            finishNote->Show();
        }
}

void BuildWayHint(CityParts& c) {
    Engine::Scene& scene = c.scene;
    auto& career = *c.career;
    auto& owner = scene.CreateObject("WayHint", &career);
    auto& hint = owner.Add<WayHint>();
    SceneKit::MakeButton(scene, &career, "HintButton", HintButtonRect, "Hint", SceneKit::CallOn<&WayHint::Show>(hint));
    auto& panel = SceneKit::MakePanel(scene, &career, "HintMessage", MessageRect, Engine::Color{0.08f, 0.09f, 0.12f, 0.75f});
    panel.Get<Engine::UiImage>()->sprite = "rounded";
    hint.message = SceneKit::MakeLabel(scene, &panel, "Label", MessageRect, "", 28).Get<Engine::UiText>();
    hint.messagePanel = panel;
    panel.Hide();
    if (auto* finish = c.windows.finish) {
        // Beside the stars (Kit's finish window: a 500-wide panel from x 390, the stars at y 400).
        auto& note = SceneKit::MakeLabel(scene, finish, "FinishHintNote", {782, 420, 104, 40}, WayHint::WithAHint, 20);
        note.Get<Engine::UiText>()->color = Line;
        note.Get<Engine::UiRect>()->layer = finish->Get<Engine::UiRect>()->layer;
        hint.finishNote = note;
        note.Hide();
    }
}

}  // namespace Ravelo::Scenes

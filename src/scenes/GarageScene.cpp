// The garage: a showroom with the catalogue's cars on a turntable, the player's dollars and the
// controls around the stand, and the windows that open from them (race type, career levels,
// purchase, paint, rating, settings). Windows come last so they lie on top of the controls.
//
// The play button opens the race-type window; its career choice opens the levels window, whose
// level buttons ask the router for the career through the scene channel; its free-drive choice
// runs the once-per-player first free drive and then free drive itself, so it works on every
// visit (the second request of a press is ignored while the first switch is pending).
#include <string>
#include <vector>

#include "controls/CameraDrag.h"
#include "controls/CameraMove.h"
#include "controls/MenuCamera.h"
#include "controls/MenuCameraMovement.h"
#include "controls/ObjectRotation.h"
#include "controls/OrbitCamera.h"
#include "controls/OrbitMath.h"
#include "controls/Rotator.h"
#include "flow/ExtendedButton.h"
#include "flow/MainMenu.h"
#include "flow/SceneLoader.h"
#include "garage/BuyCarButton.h"
#include "garage/CanvasSelection.h"
#include "garage/CarCatalogue.h"
#include "garage/CarPriceLabel.h"
#include "garage/CarSelectLink.h"
#include "garage/CarSelection.h"
#include "garage/ColorPicker.h"
#include "garage/DollarWallet.h"
#include "garage/LevelGUI.h"
#include "garage/LevelsWindow.h"
#include "garage/LinkButton.h"
#include "garage/Lock.h"
#include "garage/MainCamera.h"
#include "garage/MenuUIEvents.h"
#include "garage/OnlineMode.h"
#include "garage/OnlineRandomizer.h"
#include "garage/PlayButton.h"
#include "garage/PurchaseWindow.h"
#include "garage/RateButton.h"
#include "garage/RatePopUp.h"
#include "garage/Star.h"
#include "garage/TypeOfRaceWindow.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/UiCanvasGroup.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "platform/kit/ControlSelection.h"
#include "platform/kit/SettingsScreen.h"
#include "platform/rig/FreeLookRig.h"
#include "scenes/CarTemplates.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneKit.h"
#include "scenes/StandRefresh.h"

namespace Ravelo::Scenes {

namespace {

using namespace SceneKit;
using Engine::Color;
using Engine::Rect;
using Engine::SceneObject;
using Engine::Vec3;
namespace O = Objects;

// The showroom's colours.
constexpr Color Floor{0.3f, 0.31f, 0.34f, 1};
constexpr Color FloorTile{0.38f, 0.39f, 0.42f, 1};
constexpr Color FloorLine{0.95f, 0.75f, 0.15f, 1};
constexpr Color Wall{0.5f, 0.52f, 0.56f, 1};
constexpr Color WallTrim{0.12f, 0.13f, 0.15f, 1};
constexpr Color Ceiling{0.2f, 0.2f, 0.23f, 1};
constexpr Color Lamp{1.0f, 0.98f, 0.92f, 1};
constexpr Color Turntable{0.22f, 0.23f, 0.26f, 1};
// Shared by the turntable's ring, the strip over the roller door and the strips on the side walls,
// so a change here recolours them together.
constexpr Color TurntableRing{0.1f, 0.75f, 1.0f, 1};
constexpr Color DoorSlat{0.55f, 0.57f, 0.6f, 1};
constexpr Color Cabinet{0.75f, 0.12f, 0.1f, 1};
constexpr Color Tyre{0.06f, 0.06f, 0.07f, 1};
constexpr Color Rim{0.78f, 0.8f, 0.84f, 1};
// The UI's colours beyond the game's palette.
constexpr Color Shade{0, 0, 0, 0.6f};
constexpr Color WindowFace{0.1f, 0.11f, 0.14f, 0.97f};
constexpr Color Go{0.16f, 0.7f, 0.3f, 1};
constexpr Color Gold{0.95f, 0.68f, 0.12f, 1};
constexpr Color Quiet{0.3f, 0.32f, 0.38f, 1};
constexpr Color BarBack{0.2f, 0.21f, 0.25f, 1};
constexpr Color Warning{1.0f, 0.4f, 0.35f, 1};
constexpr Color Online{0.3f, 0.9f, 0.4f, 1};
constexpr Color Dark{0.08f, 0.08f, 0.1f, 1};

// Where the stand's car stands and where the cameras look.
constexpr Vec3 StandAt{0, 0, 0};
// Position of the camera target. Its x and z match StandAt so the views stay centred on the
// turntable, and 0.7 raises the aim from the floor to the body of a car. Move the two constants
// together.
constexpr Vec3 LookAt{0, 0.7f, 0};
// Taken from the race-type window's own limit, so the number of level buttons built below follows
// it.
constexpr int Levels = Menu::TypeOfRaceWindow::MaxLevels;
// The popup is laid out for five: star 5 ends at 835 inside a panel that ends at 890, while a
// sixth would run from 845 to 915.
constexpr int RatingStars = 5;
constexpr const char* StoreLink = "https://ravelo.games/parking";

// Builds one coloured mesh with a material of its own, so changing one piece's colour later leaves
// the others alone. The emissive flag has to be set before the material is moved into MakeMesh,
// because the local pointer is empty afterwards.
SceneObject& Shape(Engine::Scene& scene, SceneObject* parent, std::string name, Engine::Primitive shape, Vec3 at,
                   Vec3 scale, Color color, bool lamp = false, Vec3 euler = Vec3(0)) {
    auto material = Engine::MakeMaterial("showroom", color);
    material->emissive = lamp;
    return MakeMesh(scene, parent, std::move(name), shape, at, scale, std::move(material), euler).Owner();
}

// Shape with the primitive fixed to a box. It takes no rotation, so a tilted piece has to go
// through Shape directly.
SceneObject& Box(Engine::Scene& s, SceneObject* parent, std::string name, Vec3 at, Vec3 scale, Color c,
                 bool lamp = false) {
    return Shape(s, parent, std::move(name), Engine::Primitive::Box, at, scale, c, lamp);
}

// A button of type B in the garage's look: a rounded face of its own colour.
template <class B = Engine::UiButton>
SceneObject& ColoredButton(Engine::Scene& s, SceneObject* parent, const char* name, Rect r, std::string label,
                           Color face, std::function<void()> onClick = {}, float textSize = 28) {
    // The button type depends on B, which is why the calls below need the template keyword. The
    // label is looked up and written without a null check, so MakeButton has to create a text even
    // for an empty label, as the buy button and the settings toggles pass. The scene object is
    // returned, not the button, so that callers can add further components to it.
    auto& button = MakeButton<B>(s, parent, name, r, std::move(label), std::move(onClick));
    button.Owner().template Get<Engine::UiImage>()->color = face;
    button.Owner().template Get<Engine::UiImage>()->sprite = "rounded";
    button.Owner().template GetInTree<Engine::UiText>()->size = textSize;
    return button.Owner();
}

// A button that shows a sprite and no text (the arrows).
Engine::UiButton& IconButton(Engine::Scene& s, SceneObject* parent, const char* name, Rect r, const char* sprite,
                             std::function<void()> onClick) {
    // Returns the button component where ColoredButton returns the object, because the camera
    // views keep their two arrows as buttons.
    auto& button = MakeButton(s, parent, name, r, "", std::move(onClick));
    button.Owner().Get<Engine::UiImage>()->sprite = sprite;
    return button;
}

// Makes a panel and returns its image component, so callers can go on to set a fill or hand the
// image to a component that changes it later.
Engine::UiImage& Image(Engine::Scene& s, SceneObject* parent, std::string name, Rect r, Color c,
                       std::string sprite = {}) {
    auto& img = *MakePanel(s, parent, std::move(name), r, c).Get<Engine::UiImage>();
    img.sprite = std::move(sprite);
    return img;
}

// Returns the text component for the same purpose: many labels start empty and are handed to a
// component as the place to write.
Engine::UiText& Text(Engine::Scene& s, SceneObject* parent, std::string name, Rect r, std::string text, float size,
                     Color c = TextColor, Engine::TextAlign align = Engine::TextAlign::Center) {
    auto& label = *MakeLabel(s, parent, std::move(name), r, std::move(text), size).Get<Engine::UiText>();
    label.color = c;
    label.align = align;
    return label;
}

// A window: a shade over the whole garage that takes the pointer, so nothing beneath it can be
// touched while it is open, and a panel with a title.
SceneObject& MakeWindow(Engine::Scene& s, const char* name, Rect panel, std::string title) {
    // Children are created from back to front: shade, panel, title, and then whatever the caller
    // adds. Rects are in canvas units with y growing upwards, so the title sits under the top
    // edge: a panel at y 170 and 400 high puts it from 500 to 550, 20 below the edge at 570. The
    // window is not hidden here; a builder that wants it closed at the start hides it itself.
    auto& window = s.CreateObject(name);
    MakePanel(s, &window, "Shade", FullScreen, Shade).Get<Engine::UiRect>()->catchesPointer = true;
    Image(s, &window, "Panel", panel, WindowFace);
    Text(s, &window, "Title", {panel.x, panel.y + panel.h - 70, panel.w, 50}, std::move(title), 36, Accent);
    return window;
}

// ---- the showroom ----

void BuildRoom(Engine::Scene& s) {
    auto& room = s.CreateObject("Showroom");
    // The slab is 0.2 thick and centred at -0.1, which puts its top at height 0, the level the
    // stand and the props are placed on. Thin layers then rise above it in order, tiles to 0.004
    // and bay lines to 0.01, so no two faces share a plane and flicker. Tile indices from -6 to 5
    // give centres from -11 to 11, covering -12 to 12.
    Box(s, &room, "Floor", {0, -0.1f, 0}, {26, 0.2f, 26}, Floor);
    // Tiles in two greys, two metres a side.
    for (int x = -6; x < 6; ++x)
        for (int z = -6; z < 6; ++z)
            if ((x + z) % 2 == 0)
                Box(s, &room, "Tile", {x * 2.f + 1, 0.002f, z * 2.f + 1}, {2, 0.004f, 2}, FloorTile);
    // Parking bay lines on the floor, left and right of the stand.
    for (float x : {-7.f, -4.f, 4.f, 7.f}) Box(s, &room, "BayLine", {x, 0.005f, 3}, {0.12f, 0.01f, 5}, FloorLine);
    // Walls are 6 high and centred at 3, so they run from the floor to the underside of the
    // ceiling slab, which is centred at 6.1 and 0.2 thick. Their inner faces lie at 11.85, and the
    // skirting at 11.8, 0.1 thick, sits flush against them.
    Box(s, &room, "BackWall", {0, 3, 12}, {26, 6, 0.3f}, Wall);
    Box(s, &room, "FrontWall", {0, 3, -12}, {26, 6, 0.3f}, Wall);
    Box(s, &room, "LeftWall", {-12, 3, 0}, {0.3f, 6, 26}, Wall);
    Box(s, &room, "RightWall", {12, 3, 0}, {0.3f, 6, 26}, Wall);
    for (float z : {11.8f, -11.8f}) Box(s, &room, "Skirting", {0, 0.25f, z}, {26, 0.5f, 0.1f}, WallTrim);
    for (float x : {11.8f, -11.8f}) Box(s, &room, "Skirting", {x, 0.25f, 0}, {0.1f, 0.5f, 26}, WallTrim);
    Box(s, &room, "Ceiling", {0, 6.1f, 0}, {26, 0.2f, 26}, Ceiling);
    // A three by three grid of emissive lamps. Their tops reach 5.99, just under the ceiling at 6,
    // so they do not cut into it.
    for (float x : {-5.f, 0.f, 5.f})
        for (float z : {-5.f, 0.f, 5.f}) Box(s, &room, "CeilingLamp", {x, 5.95f, z}, {2.4f, 0.08f, 0.5f}, Lamp, true);

    // A roller door on the back wall, slats under a frame, with a light strip above it.
    Box(s, &room, "DoorFrame", {0, 2.1f, 11.8f}, {7.4f, 4.4f, 0.1f}, WallTrim);
    // Ten slats, 0.4 apart and 0.34 high, leave gaps of 0.06 through which the dark frame shows as
    // lines. They stand at z 11.7, in front of the frame's face at 11.75; pushed further back they
    // would sink into it.
    for (int i = 0; i < 10; ++i)
        Box(s, &room, "DoorSlat", {0, 0.2f + i * 0.4f, 11.7f}, {7, 0.34f, 0.06f}, DoorSlat);
    Box(s, &room, "DoorLamp", {0, 4.6f, 11.7f}, {7.4f, 0.12f, 0.06f}, TurntableRing, true);
    // Neon strips along the side walls.
    for (float x : {11.8f, -11.8f}) Box(s, &room, "WallStrip", {x, 4.2f, 0}, {0.06f, 0.1f, 24}, TurntableRing, true);

    // A tool cabinet and stacks of tyres along the walls.
    Box(s, &room, "Cabinet", {-9, 0.9f, 11.2f}, {3, 1.8f, 0.9f}, Cabinet);
    // The cabinet's front face is at z 10.75 (11.2 less half of 0.9), so these strips, centred at
    // 10.74 and 0.02 deep, lie right on it.
    for (int i = 0; i < 4; ++i)
        Box(s, &room, "Drawer", {-9, 0.35f + i * 0.42f, 10.74f}, {2.7f, 0.04f, 0.02f}, WallTrim);
    for (float x : {8.2f, 9.6f})
        for (int i = 0; i < 4; ++i)
            Shape(s, &room, "Tyre", Engine::Primitive::Cylinder, {x, 0.15f + i * 0.3f, 10.8f}, {1.2f, 0.28f, 1.2f}, Tyre);
    for (int i = 0; i < 3; ++i)
        Shape(s, &room, "Tyre", Engine::Primitive::Cylinder, {-10.6f, 0.15f + i * 0.3f, -8}, {1.2f, 0.28f, 1.2f}, Tyre);
}

// The turntable carries the cars and turns slowly; a rim on a plinth by the wall turns under
// the player's finger.
Engine::Transform& BuildStand(Engine::Scene& s, Engine::Camera& spareCamera) {
    // The ring has no parent, so it stays still while the stand turns. It is wider than the
    // turntable and lower, 0.008 against 0.02, so it shows as a glowing border around the disc.
    Shape(s, nullptr, "TurntableRing", Engine::Primitive::Cylinder, {0, 0.004f, 0}, {7.0f, 0.008f, 7.0f},
          TurntableRing, true);
    auto& stand = s.CreateObject(O::Stand);
    stand.GetTransform().SetPosition(StandAt);
    // A child of the stand, so it turns together with whatever else is placed under that
    // transform.
    Shape(s, &stand, "Turntable", Engine::Primitive::Cylinder, {0, 0.01f, 0}, {6.6f, 0.02f, 6.6f}, Turntable);
    auto& turn = stand.Add<Controls::Rotator>();
    turn.dir = {0, 0.06f, 0};  // 6 degrees a second at the default speed

    Box(s, nullptr, "RimPlinth", {8.5f, 0.5f, 6}, {1.2f, 1, 1.2f}, WallTrim);
    auto& rim = s.CreateObject("RimDisplay");
    rim.GetTransform().SetPosition({8.5f, 1.6f, 6});
    Shape(s, &rim, "RimTyre", Engine::Primitive::Cylinder, {0, 0, 0}, {1.3f, 0.3f, 1.3f}, Tyre, false, {0, 0, 90});
    // Both cylinders are rolled 90 degrees so that their axis lies along x, like an upright wheel.
    // The face is smaller across but slightly thicker than the tyre, 0.32 against 0.3, so it
    // stands out on both sides and is not buried inside it.
    Shape(s, &rim, "RimFace", Engine::Primitive::Cylinder, {0, 0, 0}, {0.85f, 0.32f, 0.85f}, Rim, false, {0, 0, 90});
    auto& spin = rim.Add<Controls::ObjectRotation>();
    spin._rotationSpeed = 20;
    spin._camera = spareCamera;  // the stand-by camera, hidden in the garage
    // Handed on to the car selection, which is how the cars come to sit on the turning stand.
    return stand.GetTransform();
}

// Three views the arrows step through: the orbit rig the player drags around the car, a camera
// that orbits on a sphere, and a close camera that turns around the car.
void BuildCameras(Engine::Scene& s, Engine::Transform& target, Controls::CameraMove& views) {
    auto& orbit = s.CreateObject(O::OrbitView);
    auto& camera = orbit.Add<Engine::Camera>();
    // The two other views copy this background, so stepping between views does not change the
    // colour behind the room. The field of view is set for this camera alone.
    camera.background = {0.1f, 0.1f, 0.12f, 1};
    camera.fieldOfView = 50;
    auto& rig = orbit.Add<Rig::FreeLookRig>();
    rig.lookAt = target;
    rig.radius = 8.5f;
    rig.lowHeight = 1.0f;
    rig.highHeight = 5.0f;
    rig.xAxis.value = 215;  // a three-quarter view of the car's front
    rig.yAxis.value = 0.25f;
    rig.xAxis.speed = 240;
    rig.yAxis.speed = 1.5f;
    orbit.Add<Controls::OrbitCamera>();
    orbit.Add<Menu::MainCamera>();

    auto& side = s.CreateObject(O::SideView);
    side.Add<Engine::Camera>().background = camera.background;
    auto& drag = side.Add<Controls::CameraDrag>();
    drag._carTransform = target;
    drag._xAngle = 90;
    drag._yAngle = -12;
    drag._radius = 6.5f;
    // The start position is worked out from the same fields the drag component holds, so they must
    // be set first, and editing an angle or the radius above also moves the start. Note the
    // argument order: y angle, then x angle. LookAt comes after the move because the direction
    // depends on where the camera stands.
    side.GetTransform().SetPosition(target.Position() + Controls::OrbitOffset(drag._yAngle, drag._xAngle, drag._radius));
    side.GetTransform().LookAt(target.Position());
    side.Hide();

    auto& detail = s.CreateObject(O::DetailView);
    detail.Add<Engine::Camera>().background = camera.background;
    auto& turn = detail.Add<Controls::MenuCameraMovement>();
    turn._target = target;
    turn._distance = 6.5f;
    turn._sensitivity = 1;
    // Where the first turn puts it: the target's position as an offset along the camera's axes.
    detail.GetTransform().SetEulerAngles({18, 150, 0});
    // With the target at (0, 0.7, 0) and a distance of 6.5 the offset is (0, 0.7, -6.5): back
    // along the camera's own view axis and a little up its own up axis. The rotation has to be set
    // before the next line reads it to turn this offset into world space.
    Vec3 offset = target.Position() - Vec3(0, 0, turn._distance);
    detail.GetTransform().SetPosition(target.Position() + detail.GetTransform().Rotation() * offset);
    detail.Hide();

    // The order is the order of the views. The orbit view comes first and is the one left visible;
    // the other two were hidden above, so the scene starts with one of these three showing.
    views.Cameras = {orbit, side, detail};
}

// ---- the controls around the stand ----

void BuildStats(Engine::Scene& s, const Menu::CarCatalogue& catalogue, std::vector<Engine::Ref<SceneObject>>& out) {
    // All the cars' panels share this rectangle, so each is hidden once built, or they would lie
    // on top of one another. They go into the output in catalogue order, so a panel's position,
    // its name's suffix and the car's index are the same number.
    const Rect panel{20, 170, 330, 420};
    for (std::size_t i = 0; i < catalogue.cars.size(); ++i) {
        const Menu::CarEntry& car = catalogue.cars[i];
        auto& stats = MakePanel(s, nullptr, O::StatsPrefix + std::to_string(i), panel, Bar);
        Text(s, &stats, "CarName", {40, 520, 290, 50}, car.name, 38, Accent, Engine::TextAlign::Left);
        // Converts metres per second to km/h and adds 0.5 so that the cast rounds to the nearest
        // number instead of cutting off: 40.2 gives 144.72, then 145.22, shown as 145.
        Text(s, &stats, "TopSpeed", {40, 480, 290, 30},
             "Top speed " + std::to_string(static_cast<int>(car.settings.maxSpeed * 3.6f + 0.5f)) + " km/h", 22,
             TextColor, Engine::TextAlign::Left);
        const std::pair<const char*, int> figures[] = {
            {"Speed", car.stats.speed}, {"Handling", car.stats.handling}, {"Braking", car.stats.braking}};
        // Rows go down by 70 from here, placing the bars at 410, 340 and 270. A fourth row would
        // land at 200 and run into the list price, which occupies 190 to 226.
        float y = 410;
        for (auto [caption, value] : figures) {
            Text(s, &stats, caption, {40, y + 22, 290, 28}, caption, 22, TextColor, Engine::TextAlign::Left);
            // The back and the fill share one rectangle, and the fill is created second so that it
            // lies on top; the back shows where the fill stops short.
            Image(s, &stats, "BarBack", {40, y, 290, 18}, BarBack, "rounded");
            auto& fill = Image(s, &stats, "BarFill", {40, y, 290, 18}, Accent, "rounded");
            fill.fill = Engine::FillMethod::Horizontal;
            // Figures are out of ten: 7 fills 0.7 of the bar. Dividing by a float matters, since
            // integer division would turn everything below ten into 0.
            fill.fillAmount = value / 10.f;
            y -= 70;
        }
        // A price of 0 marks a car that costs nothing and reads "Free"; 25000 reads "$ 25000".
        Text(s, &stats, "ListPrice", {40, 190, 290, 36}, car.price == 0 ? "Free" : "$ " + std::to_string(car.price), 30,
             Gold, Engine::TextAlign::Left);
        stats.Hide();
        out.emplace_back(stats);
    }
}

// Returns the play button.
SceneObject& BuildStandControls(Engine::Scene& s, Engine::Transform& stand, const Menu::CarCatalogue& catalogue,
                                Controls::CameraMove& views) {
    // Filled before the selection is created, because the selection takes the finished list below.
    std::vector<Engine::Ref<SceneObject>> stats;
    BuildStats(s, catalogue, stats);

    // The lock over a car the player does not own; the buy button shows with it.
    auto& lock = s.CreateObject(O::LockOverlay);
    lock.Add<Engine::UiRect>(Rect{540, 330, 200, 170});
    auto& lockFace = lock.Add<Engine::UiImage>();
    lockFace.color = Shade;
    lockFace.sprite = "rounded";
    lock.Add<Engine::UiCanvasGroup>();
    // Its events are wired further down, once the buy button they show and hide exists.
    auto& lockComponent = lock.Add<Menu::Lock>();
    Image(s, &lock, "LockIcon", {595, 385, 90, 100}, Gold, "lock");
    Text(s, &lock, "LockText", {540, 338, 200, 40}, "LOCKED", 30, Gold);

    // The one selection shared by the arrows, the select link, the stand refresh, the buy button
    // and the price label. They all have to point at this same component to agree on which car is
    // on the stand.
    auto& selection = s.CreateObject(O::CarSelection).Add<Menu::CarSelection>();
    selection._carsTransform = stand;
    // The car data and the stats panels come from the same catalogue, so adding a car there
    // extends both without a change here.
    selection._carsData = GarageCarData(catalogue);
    selection._carsStats = stats;
    s.CreateObject("CarSelect").Add<Menu::CarSelectLink>()._carSelection = selection;
    s.CreateObject("StandRefresh").Add<StandRefresh>().selection = selection;

    IconButton(s, nullptr, O::LeftArrow, {380, 330, 90, 110}, "arrow-left",
               CallOn<&Menu::CarSelection::SelectLeft>(selection));
    IconButton(s, nullptr, O::RightArrow, {810, 330, 90, 110}, "arrow-right",
               CallOn<&Menu::CarSelection::SelectRight>(selection));

    auto& bar = MakePanel(s, nullptr, O::ButtonBar, {0, 0, Engine::CanvasWidth, 130}, Bar);
    ColoredButton(s, &bar, O::PaintButton, {30, 25, 220, 80}, "Paint", Quiet,
                  Menu::MenuUIEvents::SendCanvasSelectionButtonClicked);
    // The other half of setting up the views: BuildCameras filled the list of cameras, and here
    // the component receives the two buttons that step through it.
    views.LeftArrow =
        IconButton(s, &bar, O::ViewLeft, {290, 35, 70, 60}, "arrow-left", CallOn<&Controls::CameraMove::MoveLeft>(views));
    views.RightArrow =
        IconButton(s, &bar, O::ViewRight, {420, 35, 70, 60}, "arrow-right", CallOn<&Controls::CameraMove::MoveRight>(views));
    Text(s, &bar, "ViewLabel", {355, 45, 70, 40}, "View", 22);

    // The label is empty because the price label below takes over this button's text and fills it
    // from its template, where {0} stands for the price: 25000 reads "Buy  $ 25000".
    auto& buy = ColoredButton(s, &bar, O::BuyButton, {510, 25, 300, 80}, "", Gold, {}, 32);
    auto& buyer = buy.Add<Menu::BuyCarButton>();
    buyer._carSelection = selection;
    auto& price = buy.Add<Menu::CarPriceLabel>();
    price._carSelection = selection;
    price._priceText = buy.GetInTree<Engine::UiText>();
    price._priceTemplate = "Buy  $ {0}";
    // Hidden until the lock's events say otherwise, so the button does not appear before ownership
    // is known.
    buy.Hide();
    // The lock's events follow ownership: a car not owned raises "deactivated" last, an owned one
    // "activated" last.
    lockComponent._specialCarDeactivated.AddListener(CallOn<&SceneObject::Show>(buy));
    lockComponent._specialCarActivated.AddListener(CallOn<&SceneObject::Hide>(buy));

    auto& play = ColoredButton(s, &bar, O::PlayButton, {1000, 20, 250, 90}, "PLAY", Go, {}, 40);
    auto& playButton = play.Add<Menu::PlayButton>();
    // First of two listeners on this button. BuildRaceType adds the second, which needs a
    // component that does not exist yet; that is why the button is returned.
    play.Get<Engine::UiButton>()->onClick.AddListener(CallOn<&Menu::PlayButton::ShowTypeOfRace>(playButton));
    return play;
}

// The top bar's buttons that open the rating popup and the settings window.
struct TopBar {
    // References to objects that live in the scene. The windows they open are built later, so
    // BuildGarageScene passes them on to BuildRating and BuildSettings.
    SceneObject& rateUs;
    SceneObject& settings;
};

// Wires the buttons whose targets already exist, More and Exit. Settings and Rate get no click
// handler here; the builders of their windows add it.
TopBar BuildTopBar(Engine::Scene& s, MainMenu& menu) {
    auto& top = MakePanel(s, nullptr, "TopBar", {0, 640, Engine::CanvasWidth, 80}, Bar);
    // A child's rectangle is in canvas coordinates, not relative to its parent: 652 lies inside
    // the bar, which spans 640 to 720. Moving the bar therefore means moving each child's numbers
    // as well.
    Image(s, &top, "DollarsBack", {20, 652, 220, 56}, Dark, "rounded");
    auto& dollars = Text(s, &top, O::Dollars, {30, 656, 200, 48}, "", 32, Gold);
    s.CreateObject("Wallet").Add<Menu::DollarWallet>()._balanceText = dollars;

    Image(s, &top, "OnlineDot", {262, 672, 16, 16}, Online, "circle");
    auto& counter = Text(s, &top, O::OnlineCounter, {286, 660, 300, 40}, "", 22, TextColor, Engine::TextAlign::Left);
    auto& online = counter.Owner().Add<Menu::OnlineRandomizer>();
    // The limits and the wording are fixed here, and the label starts empty for the component to
    // fill; a value of 1500 would read "1500 players online".
    online._minimumOnline = 1200;
    online._maximumOnline = 4800;
    online._onlineTemplate = "{0} players online";
    online._onlineText = counter;

    Text(s, &top, O::Title, {540, 656, 200, 50}, "GARAGE", 40, Accent);

    auto& settings = ColoredButton(s, &top, O::SettingsButton, {800, 652, 150, 56}, "Settings", Quiet, {}, 24);
    auto& rateUs = ColoredButton(s, &top, O::RateUsButton, {960, 652, 100, 56}, "Rate", Quiet, {}, 24);
    auto& more = ColoredButton(s, &top, O::MoreGamesButton, {1070, 652, 100, 56}, "More", Quiet, {}, 24);
    auto& link = more.Add<Menu::LinkButton>();
    link._link = StoreLink;
    more.Get<Engine::UiButton>()->onClick.AddListener(CallOn<&Menu::LinkButton::Open>(link));
    ColoredButton(s, &top, O::ExitButton, {1180, 652, 90, 56}, "Exit", Warning, CallOn<&MainMenu::Exit>(menu), 24);
    return {rateUs, settings};
}

// ---- the windows ----

void BuildRaceType(Engine::Scene& s, SceneLoader& loader, SceneObject& playButton) {
    auto& window = MakeWindow(s, O::TypeOfRaceWindow, {390, 170, 500, 400}, "Choose a mode");
    auto& race = window.Add<Menu::TypeOfRaceWindow>();

    auto& career = ColoredButton(s, &window, O::CareerButton, {440, 390, 400, 90}, "Career", Go,
                                 CallOn<&Menu::TypeOfRaceWindow::ShowLevelsWindow>(race), 34);
    // The progress text is a child of the career button and lies within its right end, 720 to 830
    // of 440 to 840, leaving the caption in the middle.
    race._levelsProgress = Text(s, &career, O::CareerProgress, {720, 400, 110, 70}, "", 26, Dark);

    // ColoredButton is asked for an ExtendedButton because the code below needs DisableOnClick.
    // The handler passed here becomes the button's first listener.
    auto& freeDriveObject = ColoredButton<ExtendedButton>(s, &window, O::FreeDriveButton, {440, 280, 400, 90},
                                                          "Free drive", ButtonFace,
                                                          CallOn<&SceneLoader::FirstOnlineLoad>(loader), 34);
    auto& freeDrive = *freeDriveObject.Get<ExtendedButton>();
    // Must stay second. On a player's first free drive the earlier listener starts the scene
    // switch and this request is ignored while that one is pending; on later visits the first does
    // nothing and this one loads the scene. The other way round, this request would win on each
    // press and the first free drive would never run.
    freeDrive.onClick.AddListener(CallOn<&SceneLoader::LoadTraffic>(loader));
    freeDrive.DisableOnClick = true;  // the scene is on its way out
    // The free drive's badge lights up once the play button has opened the window.
    auto& badge = Image(s, &freeDriveObject, "OnlineBadge", {790, 310, 26, 26}, Online, "star-empty");
    auto& mode = freeDriveObject.Add<Menu::OnlineMode>();
    mode._imageToChange = badge;
    // The badge begins as "star-empty", and this is the sprite the component holds for its
    // unlocked look.
    mode._unlockedImage = "circle";

    ColoredButton(s, &window, O::RaceTypeClose, {540, 195, 200, 60}, "Back", Quiet,
                  CallOn<&Menu::TypeOfRaceWindow::DisablePopUp>(race), 26);
    // Added from here because the play button was built before this window and its badge existed.
    // It joins the listener that opens the window and does not replace it.
    playButton.Get<Engine::UiButton>()->onClick.AddListener(CallOn<&Menu::OnlineMode::ActivateOnline>(mode));
}

void BuildLevels(Engine::Scene& s) {
    auto& window = MakeWindow(s, O::LevelsWindow, {170, 100, 940, 500}, "Career levels");
    auto& levels = window.Add<Menu::LevelsWindow>();
    // One set of sprite names shared by the level buttons through a shared pointer, so it lives as
    // long as any of them holds it.
    auto looks = std::make_shared<Menu::LevelGUIData>(
        Menu::LevelGUIData{"rounded", "lock", "circle", "star", "star-empty"});
    for (int n = 1; n <= Levels; ++n) {
        // Five to a row, counting from 0: level 7 gives column 1, row 1 and so x 390, y 130. Rows
        // go down by 200 from 330, so two fit inside the panel, whose bottom is at 100; a third
        // would start at -70.
        const int column = (n - 1) % 5, row = (n - 1) / 5;
        const Rect r{215 + column * 175.f, 330 - row * 200.f, 150, 170};
        // A button of its own make: the number lies over the foreground.
        auto& button = s.CreateObject(O::LevelPrefix + std::to_string(n), &window);
        button.Add<Engine::UiRect>(r);
        auto& face = button.Add<Engine::UiImage>();
        face.color = ButtonFace;
        face.sprite = "rounded";
        button.Add<Engine::UiButton>();
        auto& gui = button.Add<Menu::LevelGUI>();
        gui.level = n;
        gui.state = Menu::LevelGUIState::InProgress;
        gui._levelGUIData = looks;
        // Created before the number so that the number is drawn over it.
        gui._foreground = Image(s, &button, "Foreground", {r.x + 35, r.y + 60, 80, 90}, Accent);
        gui._levelText = Text(s, &button, "Number", {r.x, r.y + 75, r.w, 60}, "", 44, Dark);
        // Three stars, 38 wide and 42 apart, take up 122 of the button's 150, which leaves an even
        // margin of 14 on each side.
        for (int i = 0; i < 3; ++i)
            gui._stars.push_back(Image(s, &button, "LevelStar", {r.x + 14 + i * 42.f, r.y + 12, 38, 38}, Gold));
        // Appended in level order, so level n is at index n - 1.
        levels._levels.push_back(gui);
    }
    // Closing is announced through the menu's shared events, not by hiding the window here, so
    // what happens on close is decided by whoever listens for it.
    ColoredButton(s, &window, O::LevelsClose, {960, 530, 120, 50}, "Close", Quiet,
                  Menu::MenuUIEvents::SendCancelLevelsWindowButtonClicked, 24);
}

void BuildPurchase(Engine::Scene& s) {
    auto& window = MakeWindow(s, O::PurchaseWindow, {390, 210, 500, 300}, "Buy this car");
    auto& purchase = window.Add<Menu::PurchaseWindow>();
    // Both texts start empty and are written by the purchase component. The message has a line of
    // its own in the warning colour, below the price, so showing one does not overwrite the other.
    purchase._priceText = Text(s, &window, O::PurchasePrice, {410, 370, 460, 40}, "", 28);
    purchase._messageText = Text(s, &window, O::PurchaseMessage, {410, 325, 460, 36}, "", 26, Warning);
    // The price replaces {0}: 12000 reads "Pay $ 12000 for it?".
    purchase._priceTemplate = "Pay $ {0} for it?";
    ColoredButton(s, &window, O::ConfirmPurchase, {420, 235, 210, 70}, "Buy", Gold,
                  CallOn<&Menu::PurchaseWindow::Confirm>(purchase));
    ColoredButton(s, &window, O::CancelPurchase, {650, 235, 210, 70}, "Cancel", Quiet,
                  CallOn<&Menu::PurchaseWindow::Cancel>(purchase));
}

// A strip and not a full window: with no shade behind it the car stays in clear view while its
// colour is chosen. Its bottom edge at 140 clears the button bar, which ends at 130.
void BuildPaint(Engine::Scene& s, const Menu::CarCatalogue& catalogue) {
    auto& canvas = MakePanel(s, nullptr, O::PaintCanvas, {260, 140, 760, 110}, WindowFace);
    // Without a shade the panel itself has to take the pointer, or a press in the gaps between
    // swatches would go through to what lies beneath.
    canvas.Get<Engine::UiRect>()->catchesPointer = true;
    canvas.Add<Menu::CanvasSelection>();
    auto& picker = canvas.Add<Menu::ColorPicker>();
    picker.Colors = catalogue.paint;
    for (std::size_t i = 0; i < catalogue.paint.size(); ++i) {
        // The swatch's place in the palette, bound by value into its click handler, so each button
        // keeps its own number after the loop has moved on.
        const int id = static_cast<int>(i);
        auto& swatch = MakeButton(s, &canvas, O::PaintPrefix + std::to_string(i), {285 + i * 78.f, 160, 66, 70}, "",
                                  CallOn<&Menu::ColorPicker::SetColor>(picker, id));
        swatch.Owner().Get<Engine::UiImage>()->color = catalogue.paint[i];
        swatch.Owner().Get<Engine::UiImage>()->sprite = "rounded";
    }
    ColoredButton(s, &canvas, O::PaintClose, {910, 165, 95, 60}, "Done", Quiet,
                  Menu::MenuUIEvents::SendCancelCanvasSelectionButtonClicked, 24);
}

// Opened from the top bar's rate button, which hides while the popup is open.
void BuildRating(Engine::Scene& s, SceneObject& rateUs) {
    auto& window = MakeWindow(s, O::RatePopUp, {390, 200, 500, 320}, "Enjoying the garage?");
    auto& popup = window.Add<Menu::RatePopUp>();
    // The popup is given the top bar's button because the listeners added below only hide it; none
    // of them shows it again.
    popup.GarageMainButton = rateUs;
    // Collected first and wired in a second loop, because each star's handler copies the whole
    // list. Wiring inside the first loop would give star 1 a list that holds nothing but itself.
    std::vector<Engine::Ref<Menu::Star>> stars;
    for (int n = 1; n <= RatingStars; ++n) {
        auto& button = MakeButton(s, &window, O::StarPrefix + std::to_string(n), {445 + (n - 1) * 80.f, 340, 70, 70}, "");
        button.Owner().Get<Engine::UiImage>()->color = Gold;
        auto& star = button.Owner().Add<Menu::Star>();
        star._defaultStar = "star-empty";
        star._activeStar = "star";
        star._starNumber = n;
        stars.emplace_back(star);
    }
    // A tap lights the stars up to the one tapped and hands its number to the rate button.
    for (int n = 1; n <= RatingStars; ++n)
        stars[static_cast<std::size_t>(n - 1)]->Owner().Get<Engine::UiButton>()->onClick.AddListener([stars, n] {
            // A tap on star 3 sets stars 1 to 3 active and 4 and 5 back to default, so a lower
            // rating also clears a higher one chosen before. Each reference is tested before use,
            // since the handler keeps references and does not own the stars.
            for (int k = 1; k <= RatingStars; ++k)
                if (auto& st = stars[static_cast<std::size_t>(k - 1)]) k <= n ? st->SetActiveState() : st->SetDefaultState();
            if (auto& st = stars[static_cast<std::size_t>(n - 1)]) st->SendNumber();
        });
    auto& rate = ColoredButton(s, &window, O::RateButton, {420, 230, 210, 70}, "Rate", Go);
    rate.Add<Menu::RateButton>();
    auto& store = rate.Add<Menu::LinkButton>();
    rate.Get<Engine::UiButton>()->onClick.AddListener(CallOn<&Menu::LinkButton::OpenRatePage>(store));
    // One handler for both ways out. On the rate button it is added after the listener that opens
    // the rating page, so the page is asked for before the window closes.
    auto hide = CallOn<&SceneObject::Hide>(window);
    rate.Get<Engine::UiButton>()->onClick.AddListener(hide);
    ColoredButton(s, &window, O::RateLater, {650, 230, 210, 70}, "Later", Quiet, hide);
    window.Hide();

    // One press swaps the two: the button goes away and the popup appears. The popup was hidden
    // above, after its contents were built, so the scene starts with the button showing.
    rateUs.Get<Engine::UiButton>()->onClick.AddListener(CallOn<&SceneObject::Hide>(rateUs));
    rateUs.Get<Engine::UiButton>()->onClick.AddListener(CallOn<&SceneObject::Show>(window));
}

// Builds the settings window closed and attaches the opening to the top bar's button, which,
// unlike the rate button, stays visible while its window is open.
void BuildSettings(Engine::Scene& s, SceneObject& settingsButton) {
    auto& window = MakeWindow(s, O::SettingsWindow, {340, 130, 600, 460}, "Settings");
    auto& screen = window.Add<Kit::SettingsScreen>();
    auto& ambient = ColoredButton(s, &window, O::AmbientSoundToggle, {390, 420, 500, 64}, "", ButtonFace,
                                  CallOn<&Kit::SettingsScreen::ToggleAmbientSound>(screen));
    auto& shafts = ColoredButton(s, &window, O::SunShaftsToggle, {390, 345, 500, 64}, "", ButtonFace,
                                 CallOn<&Kit::SettingsScreen::ToggleSunShafts>(screen));
    // The toggles were made with empty labels; the settings screen gets the texts so that it can
    // write the wording itself.
    screen.ambientLabel = ambient.GetInTree<Engine::UiText>();
    screen.shaftLabel = shafts.GetInTree<Engine::UiText>();

    Text(s, &window, "ControlsCaption", {390, 290, 500, 36}, "Controls", 26, Accent);
    auto& controls = window.Add<Kit::ControlSelection>();
    controls.chosenColor = Gold;
    controls.otherColor = Quiet;
    // The second number is the id passed to the selection. The ids are 0, 1 and 3, with a gap, so
    // they are written out and must not be replaced by the position in this list.
    const std::pair<const char*, std::pair<const char*, int>> choices[] = {
        {O::ControlWheel, {"Wheel", 0}}, {O::ControlArrows, {"Arrows", 1}}, {O::ControlKeyboard, {"Keys", 3}}};
    // The buttons start at 390, 560 and 730 and the last ends at 890, in line with the toggles
    // above. A fourth would run to 1060, past the panel's edge at 940.
    float x = 390;
    for (auto& [name, choice] : choices) {
        const int id = choice.second;
        auto& button = ColoredButton(s, &window, name, {x, 215, 160, 64}, choice.first, Quiet,
                                     CallOn<&Kit::ControlSelection::Select>(controls, id), 26);
        // Pairs each id with its button's image, which lets the selection tell the chosen one, in
        // gold, from the others.
        controls.choices.push_back({id, button.Get<Engine::UiImage>()});
        x += 170;
    }
    ColoredButton(s, &window, O::SettingsClose, {540, 145, 200, 56}, "Close", Quiet, CallOn<&SceneObject::Hide>(window),
                  26);
    window.Hide();
    settingsButton.Get<Engine::UiButton>()->onClick.AddListener(CallOn<&SceneObject::Show>(window));
}

}  // namespace

// Puts the garage together in an order set by two needs. Parts that others refer to come first:
// the loader and menu, the spare camera, the target, the views, then the buttons that open
// windows. Interface objects also stack in the order they are created, so moving a window builder
// ahead of the controls would put the window beneath them.
void BuildGarageScene(Engine::Scene& scene) {
    const Menu::CarCatalogue& catalogue = Menu::GameCatalogue();
    MakeTransition(scene, true, true);
    auto& loader = MakeSceneLoader(scene);
    auto& menu = scene.CreateObject("MainMenu").Add<MainMenu>();

    BuildRoom(scene);
    // The stand-by camera of the menus: it leaves any garage.
    auto& spare = scene.CreateObject("MenuCamera");
    // Has to exist before BuildStand, which gives it to the rim display.
    auto& spareCamera = spare.Add<Engine::Camera>();
    spare.Add<Controls::MenuCamera>();
    auto& stand = BuildStand(scene, spareCamera);
    auto& target = scene.CreateObject("CameraTarget");
    // Set before BuildCameras, which reads this position straight away to place the side and
    // detail cameras; later they would have been placed around the wrong point.
    target.GetTransform().SetPosition(LookAt);
    // Starts out empty and is completed in two steps, cameras by BuildCameras and arrows by
    // BuildStandControls.
    auto& views = scene.CreateObject("CameraViews").Add<Controls::CameraMove>();
    BuildCameras(scene, target.GetTransform(), views);

    auto& play = BuildStandControls(scene, stand, catalogue, views);
    auto top = BuildTopBar(scene, menu);

    BuildPaint(scene, catalogue);
    BuildRaceType(scene, loader, play);
    BuildLevels(scene);
    BuildPurchase(scene);
    BuildRating(scene, top.rateUs);
    BuildSettings(scene, top.settings);
}

}  // namespace Ravelo::Scenes

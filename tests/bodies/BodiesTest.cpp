#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "bodies/BodyMesh.h"
#include "bodies/BodyModel.h"
#include "bodies/BodyStyle.h"
#include "bodies/MeshTools.h"

namespace {

using Bodies::BodyFrame;
using Bodies::BodyStyle;
using nlohmann::json;

json ReadJson(const std::string& name) {
    std::ifstream in(std::string(PARKING_SOURCE_DIR) + "/assets/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

std::vector<BodyStyle> ShippedStyles() {
    return Bodies::ReadBodyStyles(ReadJson("bodies.json"), Engine::AssetPlace("bodies.json"));
}

// The shipped cars, in the catalogue's order, and the style each is drawn in.
struct ShippedCar {
    const char* name;
    const char* style;
};
constexpr ShippedCar Cars[] = {{"Hatchback", "hatchback"}, {"Sedan", "sedan"},
                               {"Pickup", "pickup"},       {"Coupe", "coupe"},
                               {"Roadster", "roadster"},   {"Grand Tourer", "grand tourer"},
                               {"Hyper", "hyper"}};

BodyFrame FrameOf(const std::string& carName) {
    const json cars = ReadJson("cars.json");
    for (const json& car : cars["cars"]) {
        if (car["name"] != carName) continue;
        const json& p = car["physics"];
        BodyFrame f;
        f.size = {car["size"][0].get<float>(), car["size"][1].get<float>(), car["size"][2].get<float>()};
        f.wheelRadius = p["wheelRadius"].get<float>();
        f.wheelBase = p["wheelBase"].get<float>();
        f.track = p["track"].get<float>();
        f.clearance = std::max(0.05f, p["suspensionRest"].get<float>() - 9.81f / (4 * p["suspensionStiffness"].get<float>()));
        return f;
    }
    throw std::runtime_error("no car " + carName);
}

double BoxesVolume(const Bodies::BodyShapes& b) {
    double v = 0;
    for (const auto& box : b.colliders) v += double(box.size.x) * box.size.y * box.size.z;
    return v;
}

class ShippedBody : public ::testing::TestWithParam<ShippedCar> {};

// Each car's body is one closed shell wound outwards, in the triangle budget, with boxes that
// span what the player sees and wheels that sit in their arches.
TEST_P(ShippedBody, IsClosedAndMatchesItsBoxesAndWheels) {
    const auto styles = ShippedStyles();
    const BodyStyle* style = Bodies::FindStyle(styles, GetParam().style);
    ASSERT_NE(style, nullptr);
    const BodyFrame frame = FrameOf(GetParam().name);
    const Bodies::BodyShapes body = Bodies::BuildBody(*style, frame);

    const Bodies::ShellReport shell = Bodies::CheckShell({&body.paint, &body.glass});
    EXPECT_EQ(shell.openEdges, 0u);
    EXPECT_EQ(shell.inwardNormals, 0u);
    EXPECT_GT(shell.volume, 0);
    EXPECT_GE(shell.triangles, 1500u);
    EXPECT_LE(shell.triangles, 6000u);
    EXPECT_GT(body.glass.positions.size(), 0u);

    // The shell's size is the car's: its length and height, its width with the arches' swell.
    EXPECT_NEAR(shell.high.z - shell.low.z, frame.size.z, 0.01f);
    EXPECT_NEAR(shell.high.y - frame.clearance, frame.size.y, 0.04f);
    EXPECT_LE(shell.high.x - shell.low.x, frame.size.x + 2 * style->archFlare + 0.01f);

    // The boxes span the shell and fill about as much of space.
    Engine::Vec3 low(1e9f), high(-1e9f);
    for (const auto& box : body.colliders) {
        low = glm::min(low, box.center - box.size / 2.f);
        high = glm::max(high, box.center + box.size / 2.f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], shell.low[axis], 0.04f) << "axis " << axis;
        EXPECT_NEAR(high[axis], shell.high[axis], 0.04f) << "axis " << axis;
    }
    // (A pickup's boxes close its open bed, so it fills more.)
    const double fill = BoxesVolume(body) / shell.volume;
    EXPECT_GT(fill, 0.9);
    EXPECT_LT(fill, 1.5);

    // Over each wheel the shell stands clear of the tyre: nothing of the paint within the tyre's
    // width and the axle's station comes lower than the tyre's top but the underside between
    // the wheels.
    for (float axle : {frame.wheelBase / 2, -frame.wheelBase / 2})
        for (float side : {-1.f, 1.f}) {
            const float x = side * (frame.track / 2 + 0.04f);
            for (const Engine::Vec3& p : body.paint.positions) {
                if (std::abs(p.x - x) > frame.tyreWidth / 2 || std::abs(p.z - axle) > 0.05f) continue;
                EXPECT_GT(p.y, 2 * frame.wheelRadius) << GetParam().name << " wheel at z " << axle;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Cars, ShippedBody, ::testing::ValuesIn(Cars), [](const auto& info) {
    std::string n = info.param.name;
    n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
    return n;
});

// The styles differ where a player looks: a bed lies lower than a boot, an open car has no roof,
// a wing stands over the hyper's deck.
TEST(BodyStyles, ShapesDifferAsTheirStylesSay) {
    const auto styles = ShippedStyles();
    auto build = [&](const char* style, const char* car) {
        return Bodies::BuildBody(*Bodies::FindStyle(styles, style), FrameOf(car));
    };
    auto highestAt = [](const Engine::MeshData& m, float z0, float z1) {
        float y = -1;
        for (const auto& p : m.positions)
            if (p.z >= z0 && p.z <= z1 && std::abs(p.x) < 0.2f) y = std::max(y, p.y);
        return y;
    };
    const BodyFrame pickup = FrameOf("Pickup");
    const auto bed = build("pickup", "Pickup");
    // The bed's middle: its floor, well under the shoulder.
    const float bedMiddle = highestAt(bed.paint, -pickup.size.z * 0.35f, -pickup.size.z * 0.3f);
    EXPECT_LT(bedMiddle, pickup.clearance + 0.45f * pickup.size.y);

    const auto roadster = build("roadster", "Roadster");
    const BodyFrame open = FrameOf("Roadster");
    // Over the seats there is no roof: the cockpit's middle is lower than the shoulder.
    EXPECT_LT(highestAt(roadster.paint, -0.3f, -0.1f), open.clearance + 0.62f * open.size.y);
    EXPECT_GT(roadster.glass.positions.size(), 0u);

    const auto hyper = build("hyper", "Hyper");
    const auto sedan = build("sedan", "Sedan");
    EXPECT_GT(hyper.colliders.size(), sedan.colliders.size());
}

// A body description that cannot make a car is refused in one line naming the file, the style
// and the field.
TEST(BodyStyles, FaultsNameFileStyleAndField) {
    struct Case {
        const char* entry;
        const char* says;
    };
    const Case cases[] = {
        {R"({"style": "a", "bonnet": -0.1})", "bodies.json, body 1, style \"a\": \"bonnet\" must be from 0 to 0.6"},
        {R"({"style": "a", "bonnet": 0.5, "windscreen": 0.3, "roof": 0.2})",
         "bodies.json, body 1, style \"a\": the profile crosses itself"},
        {R"({"style": "a", "nose": 0.8, "belt": 0.5})", "bodies.json, body 1, style \"a\": the profile crosses itself"},
        {R"({"style": "a", "deck": "trunk"})", "\"deck\" must be \"boot\", \"hatch\" or \"bed\""},
        {R"({"style": "a", "roof": 0})", "\"roof\" must be at least"},
        {R"({"bonnet": 0.2})", "bodies.json, body 1: no \"style\" name"},
        {R"({"style": "a", "archFlare": "wide"})", "\"archFlare\" is not a number"},
        {R"({"style": "a", "obj": "../../etc/passwd.obj"})", "style \"a\": \"obj\" must name an .obj file inside"},
        {R"({"style": "a", "obj": "/abs/pod.obj"})", "\"obj\" must name an .obj file inside"},
        {R"({"style": "a", "obj": "models/pod.png"})", "\"obj\" must name an .obj file inside"},
    };
    for (const Case& c : cases) {
        const json file = {{"bodies", json::array({json::parse(c.entry)})}};
        try {
            Bodies::ReadBodyStyles(file, Engine::AssetPlace("bodies.json"));
            ADD_FAILURE() << c.entry << " was accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
    const json twice = json::parse(R"({"bodies": [{"style": "a"}, {"style": "a"}]})");
    EXPECT_THROW(Bodies::ReadBodyStyles(twice, Engine::AssetPlace("bodies.json")), std::runtime_error);
}

// A body modelled by hand is stretched to the car: one closed shell wound outwards over the car's
// clearance, as long, wide and tall as the car, with its windows, its lamps on its ends and slabs
// of boxes within what the player sees.
TEST(BodyModels, AModelBuildsABodyStretchedToTheCar) {
    const auto model = Bodies::LoadBodyModel(std::string(PARKING_SOURCE_DIR) + "/tests/bodies/models/pod.obj");
    BodyStyle style = ShippedStyles().back();
    style.obj = "models/pod.obj";
    style.model = model;
    const BodyFrame f = FrameOf("Hyper");
    const Bodies::BodyShapes body = Bodies::BuildBody(style, f);

    const Bodies::ShellReport shell = Bodies::CheckShell({&body.paint, &body.glass});
    EXPECT_EQ(shell.openEdges, 0u);
    EXPECT_EQ(shell.inwardNormals, 0u);
    EXPECT_GT(shell.volume, 0);
    EXPECT_EQ(shell.triangles, model->paint.positions.size() / 3 + model->glass.positions.size() / 3);
    EXPECT_FALSE(body.glass.positions.empty());
    const float e = 1e-3f;
    EXPECT_NEAR(shell.low.x, -f.size.x / 2, e);
    EXPECT_NEAR(shell.high.x, f.size.x / 2, e);
    EXPECT_NEAR(shell.low.y, f.clearance, e);
    EXPECT_NEAR(shell.high.y, f.clearance + f.size.y, e);
    EXPECT_NEAR(shell.low.z, -f.size.z / 2, e);
    EXPECT_NEAR(shell.high.z, f.size.z / 2, e);

    ASSERT_GE(body.colliders.size(), 4u);
    Engine::Vec3 low(1e9f), high(-1e9f);
    for (const auto& box : body.colliders) {
        low = glm::min(low, box.center - box.size / 2.f);
        high = glm::max(high, box.center + box.size / 2.f);
    }
    EXPECT_NEAR(low.y, f.clearance, e);
    EXPECT_NEAR(high.y, f.clearance + f.size.y, 0.05f);
    EXPECT_NEAR(high.z - low.z, f.size.z, e);
    EXPECT_LE(high.x, f.size.x / 2 + e);
    // The lamps sit on the model's ends, on its surface.
    EXPECT_GT(body.headlights[1].center.z, f.size.z / 2 - 0.3f);
    EXPECT_LT(body.taillights[1].center.z, -f.size.z / 2 + 0.3f);
    for (const auto& lamp : {body.headlights[0], body.headlights[1], body.taillights[0], body.taillights[1]}) {
        float nearest = 1e9f;
        for (const auto& p : body.paint.positions) nearest = std::min(nearest, glm::length(p - lamp.center));
        EXPECT_LT(nearest, 0.1f);
    }
    EXPECT_FALSE(body.bumpers) << "a model carries its own";
}

TEST(BodyStyles, WheelsThatDoNotFitAreRefused) {
    const auto styles = ShippedStyles();
    BodyFrame f = FrameOf("Hatchback");
    f.wheelBase = f.size.z;
    try {
        Bodies::BuildBody(styles.front(), f);
        ADD_FAILURE() << "a wheel base as long as the car was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("the wheels stand outside the body"), std::string::npos);
    }
}

}  // namespace

// Fill amounts of UI images: the part of a sprite kept for a progress bar or an emptying circle.
#include <gtest/gtest.h>

#include <string>

#include "view/Sprites.h"

namespace {

using Engine::Rect;
using Engine::Vec2;

// Every expected area below comes from this square: 80 * 80 = 6400 in all, with 40 from the centre
// to each side. It sits away from the origin so that a clip measuring from (0, 0) instead of the
// rect would show.
constexpr Rect Square{100, 200, 80, 80};  // centre (140, 240)

struct RadialCase {
    // Fraction of a full turn. Values outside 0 to 1 count as the nearer end: 1.5 keeps the whole
    // square and -1 nothing.
    float amount;
    float keptShare;  // of the square's area
};

class RadialFill : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialFill, KeepsTheSectorClockwiseFromTwelve) {
    auto [amount, share] = GetParam();
    View::Triangles tris;
    View::AddRect(Square, tris);
    View::ClipRadial(tris, Square.Center(), amount);
    EXPECT_NEAR(View::Area(tris), share * Square.w * Square.h, 0.5f);
}

// On a square the kept area equals the amount only at multiples of an eighth turn, so new rows
// must keep to those. An eighth cuts off a triangle of 40 * 40 / 2 = 800, which is 0.125 * 6400; a
// twelfth would keep about 462, not 533.
INSTANTIATE_TEST_SUITE_P(Table, RadialFill,
                         ::testing::Values(RadialCase{0, 0}, RadialCase{0.125f, 0.125f}, RadialCase{0.25f, 0.25f},
                                           RadialCase{0.5f, 0.5f}, RadialCase{0.625f, 0.625f},
                                           RadialCase{0.75f, 0.75f}, RadialCase{1, 1}, RadialCase{1.5f, 1},
                                           RadialCase{-1, 0}),
                         [](const auto& info) {
                             // 0.125 -> "Amount_0_125", -1 -> "Amount_minus_1"
                             std::string n = std::to_string(info.param.amount);
                             // The decimal point stops the erase, so zero survives: "0.000000"
                             // becomes "0." here and "0" after the next line.
                             n.erase(n.find_last_not_of('0') + 1);
                             if (n.back() == '.') n.pop_back();
                             for (auto& ch : n) ch = ch == '.' ? '_' : ch;
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, so the sign has to become a word.
                             if (n[0] == '-') n = "minus_" + n.substr(1);
                             return "Amount_" + n;
                         });

TEST(RadialFill, AQuarterIsTheUpperRightQuadrantAndHalfTheRightHalf) {
    const Vec2 c = Square.Center();
    View::Triangles quarter, half;
    View::AddRect(Square, quarter);
    View::AddRect(Square, half);
    View::ClipRadial(quarter, c, 0.25f);
    View::ClipRadial(half, c, 0.5f);
    // Without a triangle the loop below would check nothing and pass.
    ASSERT_FALSE(quarter.empty());
    for (Vec2 p : quarter) {
        EXPECT_GE(p.x, c.x - 1e-3f);
        EXPECT_GE(p.y, c.y - 1e-3f) << "the canvas is y up: twelve o'clock is above the centre";
    }
    for (Vec2 p : half) EXPECT_GE(p.x, c.x - 1e-3f);
}

TEST(HorizontalFill, KeepsWhatLiesLeftOfTheFillLine) {
    View::Triangles tris;
    View::Sprites::Build("", Square, tris);  // an unnamed sprite is the plain rect
    // The line is an absolute x, not a share: 100 + 80 * 0.3 = 124, which leaves 24 * 80 = 1920 of
    // the area.
    View::ClipHorizontal(tris, Square.x + Square.w * 0.3f);
    EXPECT_NEAR(View::Area(tris), 0.3f * Square.w * Square.h, 0.5f);
    for (Vec2 p : tris) EXPECT_LE(p.x, Square.x + Square.w * 0.3f + 1e-3f);
}

TEST(Sprites, NamedShapesStayInsideTheirRectAndUnknownNamesFillIt) {
    for (const char* name : {"star", "star-empty", "lock", "arrow-left", "arrow-right", "circle", "rounded"}) {
        View::Triangles tris;
        View::Sprites::Build(name, Square, tris);
        ASSERT_FALSE(tris.empty()) << name;
        float area = View::Area(tris);
        EXPECT_GT(area, 0) << name;
        // Strictly less, because an unknown name yields the full rect: a listed name that Build no
        // longer knows fails here.
        EXPECT_LT(area, Square.w * Square.h) << name;
        for (Vec2 p : tris) {
            // The empty star's outline is centred on the star's edge, so it may stand out a little.
            EXPECT_TRUE(p.x > Square.x - 4 && p.x < Square.x + Square.w + 4 && p.y > Square.y - 4 &&
                        p.y < Square.y + Square.h + 4)
                << name << " at " << p.x << "," << p.y;
        }
    }
    View::Triangles unknown;
    View::Sprites::Build("no-such-sprite", Square, unknown);
    EXPECT_NEAR(View::Area(unknown), Square.w * Square.h, 1e-3f);
}

}  // namespace

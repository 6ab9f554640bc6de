// The pictures behind the UI: a drifting picture covers its rect wherever the drift has got to.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "view/Pictures.h"

namespace {

using Engine::Rect;
using Engine::Vec2;

constexpr Rect Screen{0, 0, Engine::CanvasWidth, Engine::CanvasHeight};

struct Drift {
    Vec2 offset;  // tile widths and heights
    friend void PrintTo(const Drift& d, std::ostream* os) { *os << "offset " << d.offset.x << ", " << d.offset.y; }
};

class PictureDrift : public ::testing::TestWithParam<Drift> {};

// However far the offset has run, every layer shows as much of itself as it does unshifted: no
// bare strip where one tile ends and the next should begin, no part drawn twice, nothing outside
// the rect. The ground fills the rect.
TEST_P(PictureDrift, CoversItsRectWithNoEdgeShowing) {
    const auto still = View::Pictures::Build("car-park", Screen, {0, 0}, Engine::White);
    const auto drifted = View::Pictures::Build("car-park", Screen, GetParam().offset, Engine::White);
    ASSERT_GT(still.size(), 10u);
    ASSERT_EQ(drifted.size(), still.size());
    EXPECT_NEAR(View::Area(drifted[0].tris), Screen.w * Screen.h, 1);
    for (std::size_t i = 0; i < still.size(); ++i) {
        const float want = View::Area(still[i].tris);
        EXPECT_NEAR(View::Area(drifted[i].tris), want, 1e-4f * want + 0.5f) << "layer " << i;
    }
    for (const auto& layer : drifted)
        for (Vec2 p : layer.tris)
            ASSERT_TRUE(p.x >= -1e-3f && p.x <= Screen.w + 1e-3f && p.y >= -1e-3f && p.y <= Screen.h + 1e-3f)
                << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(Offsets, PictureDrift,
                         ::testing::Values(Drift{{0.05f, 0}}, Drift{{0.5f, 0}}, Drift{{0.999f, 0}}, Drift{{1, 0}},
                                           Drift{{-0.3f, 0}},
                                           // an hour on the loading screen at a twentieth a second
                                           Drift{{180.37f, 0}}, Drift{{0.25f, 0.6f}},
                                           Drift{{std::numeric_limits<float>::quiet_NaN(), 0}}));

}  // namespace

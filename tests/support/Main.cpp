// The test main of every test binary: the app's settings as the game makes them, and the engine's
// static state reset before each case, so a binary passes run whole as it does case by case.
#include <gtest/gtest.h>

#include "platform/engine/AppSettings.h"
#include "platform/engine/StaticState.h"

namespace {

class ResetBetweenCases : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { Engine::StaticState::Reset(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Engine::SetApplication({PARKING_SOURCE_DIR "/assets", PARKING_PRODUCT, PARKING_IDENTIFIER});
    testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenCases);
    return RUN_ALL_TESTS();
}

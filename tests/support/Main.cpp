// The test main of every test binary: the app's settings as the game makes them, and the engine's
// static state reset between cases, so a binary passes run whole as it does case by case.
#include <gtest/gtest.h>

#include "platform/engine/AppSettings.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Engine::SetApplication({PARKING_SOURCE_DIR "/assets", PARKING_PRODUCT, PARKING_IDENTIFIER});
    return RUN_ALL_TESTS();
}

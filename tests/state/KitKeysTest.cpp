// The kit spells the keys it reads and writes itself (it lies below the game's key table); each
// must be the game's text for the same key, or a setting or a result would be lost between them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/kit/KitKeys.h"
#include "state/PrefKeys.h"

namespace {

namespace S = Ravelo::State;

TEST(KitKeys, AreTheGamesKeys) {
    const struct {
        std::string_view kit, game;
    } keys[] = {
        {Kit::Keys::LevelID, S::LevelID.name},
        {Kit::Keys::Completed, S::Completed.prefix},
        {Kit::Keys::Star, S::Star.prefix},
        {Kit::Keys::Minutes, S::Minutes.prefix},
        {Kit::Keys::Seconds, S::Seconds.prefix},
        {Kit::Keys::ControlType, S::ControlType.name},
        {Kit::Keys::AmbientSound, S::AmbientSound.name},
        {Kit::Keys::Shaft, S::Shaft.name},
        {Kit::Keys::CarID, S::CarID.name},
        {Kit::Keys::CarColor, S::CarColor.prefix},
    };
    for (const auto& k : keys) EXPECT_EQ(k.kit, k.game);
    EXPECT_EQ(Kit::Keys::SettingOn, S::SettingOn);
}

}  // namespace

/*
 * Checks how advert settings are read from JSON. The shipped asset goes through ReadSettings and
 * must give usable numbers. Faulty files go through LoadSettings, which must leave the fill rate
 * at zero and log a single warning that names the file and the problem.
 */
#include "platform/adsdk/Settings.h"

#include <gtest/gtest.h>

#include "testing/Harness.h"
#include "platform/engine/Log.h"
#include "support/Files.h"

namespace {

TEST(AdSettings, TheShippedAssetReads) {
    auto s = AdSdk::ReadSettings(std::string(PARKING_SOURCE_DIR) + "/assets/ads.json");
    EXPECT_GT(s.fillRate, 0);
    // An advert must last at least until it can be skipped.
    EXPECT_GE(s.interstitialSeconds, s.skipAfterSeconds);
}

struct Bad {
    const char* name;
    const char* json;  // null: no file at all
    // A part of the warning's text, not the whole of it.
    const char* says;
};
void PrintTo(const Bad& b, std::ostream* os) { *os << b.name; }

class BadSettings : public ::testing::TestWithParam<Bad> {};

TEST_P(BadSettings, WarnOnceNamingTheFileAndFillNothing) {
    Engine::Harness h;
    TestFiles::TempDir dir;
    std::string path = dir / "ads.json";
    // For a null json nothing is written, so the path in the new folder does not exist.
    if (GetParam().json) TestFiles::WriteBytes(path, GetParam().json);
    auto before = Engine::Log::Captured().size();
    auto s = AdSdk::LoadSettings(path);
    EXPECT_EQ(s.fillRate, 0);
    // Compares with the count taken before, as the log may already hold lines; it asserts because
    // back() needs a line to read.
    ASSERT_EQ(Engine::Log::Captured().size(), before + 1);
    const auto& line = Engine::Log::Captured().back();
    EXPECT_EQ(line.level, Engine::Log::Level::Warning);
    EXPECT_NE(line.text.find(path), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(GetParam().says), std::string::npos) << line.text;
}

// 1e400 is valid JSON grammar but exceeds the largest double, about 1.8e308, so it counts as
// malformed.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettings,
    ::testing::Values(Bad{"Missing", nullptr, "cannot be read"}, Bad{"NotJson", "{fill", "malformed JSON"},
                      Bad{"NotAnObject", "[1, 2]", "is not an object"},
                      Bad{"NumberBeyondADouble", "{\"loadSeconds\": 1e400}", "malformed JSON"},
                      Bad{"RateAboveOne", "{\"fillRate\": 1.5}", "\"fillRate\""},
                      Bad{"TextForANumber", "{\"loadSeconds\": \"soon\"}", "\"loadSeconds\" is not a number"},
                      Bad{"UnknownReason", "{\"failureReasons\": [\"Rain\"]}", "\"Rain\""},
                      Bad{"UnknownField", "{\"fillRat\": 1}", "unknown field \"fillRat\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

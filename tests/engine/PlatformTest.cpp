// Opening an address for real: the opener's process is waited for, and an address no opener
// took is handed back for the game to show.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "platform/engine/Platform.h"

using namespace Engine;

namespace {

// Until every opener has been waited for, at most two seconds.
bool OpenersDone() {
    for (int i = 0; i < 200 && Platform::OpenersRunning() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Platform::OpenersRunning() == 0;
}

struct Opening : ::testing::Test {
    void SetUp() override { Platform::SetOpensForReal(true); }
    void TearDown() override { Platform::Reset(); }
};

}  // namespace

TEST_F(Opening, AnOpenerThatSucceedsIsReapedAndNothingIsUnopened) {
    Platform::SetOpener("true");
    Platform::OpenAddress("https://example.invalid/a");
    Platform::OpenAddress("https://example.invalid/b");
    ASSERT_TRUE(OpenersDone());
    EXPECT_TRUE(Platform::TakeUnopenedAddresses().empty());
    // No child of ours is left, not even a zombie.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(Platform::OpenedAddresses().size(), 2u);
}

TEST_F(Opening, NoOpenerOrAFailingOneHandsTheAddressBack) {
    Platform::SetOpener("/nonexistent/opener");
    Platform::OpenAddress("market://details?id=x");
    EXPECT_EQ(Platform::TakeUnopenedAddresses(), std::vector<std::string>{"market://details?id=x"});

    Platform::SetOpener("false");
    Platform::OpenAddress("https://example.invalid/c");
    ASSERT_TRUE(OpenersDone());
    EXPECT_EQ(Platform::TakeUnopenedAddresses(), std::vector<std::string>{"https://example.invalid/c"});
    EXPECT_TRUE(Platform::TakeUnopenedAddresses().empty()) << "each address is handed back once";
}

TEST_F(Opening, AHeadlessRunOnlyRecords) {
    Platform::SetOpensForReal(false);
    Platform::SetOpener("/nonexistent/opener");
    Platform::OpenAddress("https://example.invalid/d");
    EXPECT_EQ(Platform::OpenedAddresses().back(), "https://example.invalid/d");
    EXPECT_TRUE(Platform::TakeUnopenedAddresses().empty());
}

/*
 * Checks that input is bounded before it is used, and that a refusal is a single readable line. A
 * table of paths that must be refused goes through both ReadInputFile, which returns false with an
 * error text, and ReadAssetFile, which throws the same text. Further tests cover the size limit,
 * the cutting and escaping of names, the nesting limit of asset text, and the log, which refuses
 * the same kinds of path for writing. Files are made in a temporary folder that each test creates
 * for itself.
 */
#include "platform/engine/InputFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

#include "platform/engine/AssetFile.h"
#include "platform/engine/Log.h"
#include "support/Files.h"

namespace {

using TestFiles::TempDir;

// The path comes from a function because the table is built before any test runs, when the
// temporary folder does not exist yet.
struct Refusal {
    const char* name;
    std::function<std::string(const TempDir&)> make;  // the path to read
    const char* says;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
class InputFileRefuses : public ::testing::TestWithParam<Refusal> {};

// Each is refused before the game reads a byte it cannot bound, in one line naming the file.
TEST_P(InputFileRefuses, InOneLineNamingTheFile) {
    TempDir dir;
    const std::string path = GetParam().make(dir);
    std::string text, error;
    EXPECT_FALSE(Engine::ReadInputFile(path, text, error));
    EXPECT_EQ(error, path + ": " + GetParam().says);
    try {
        Engine::ReadAssetFile(path);
        // Reached only when no exception came, so a file that is accepted by mistake fails the
        // test.
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, InputFileRefuses,
    ::testing::Values(
        Refusal{"Missing", [](const TempDir& d) { return d / "none.json"; }, "cannot be read (missing file?)"},
        Refusal{"Folder", [](const TempDir& d) { return d.path().string(); }, "is a folder, not a file"},
        Refusal{"Fifo",
                [](const TempDir& d) {
                    const std::string p = d / "fifo";
                    // GoogleTest's ASSERT macros work only in functions that return void, so a
                    // failed setup throws here and fails the test that way.
                    if (mkfifo(p.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
                    return p;
                },
                "is a FIFO, not a regular file"},
        Refusal{"EndlessDevice", [](const TempDir&) { return std::string("/dev/zero"); },
                "is a device, not a regular file"},
        Refusal{"Oversize",
                [](const TempDir& d) {
                    const std::string p = d / "big.json";
                    TestFiles::WriteBytes(p, "{}");
                    // Growing the file by truncate puts it one byte past the limit without writing
                    // 16 MiB of data.
                    if (truncate(p.c_str(), static_cast<off_t>(Engine::MaxInputBytes + 1)) != 0)
                        throw std::runtime_error("truncate");
                    return p;
                },
                "is larger than 16 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputFile, ReadsARegularFileUpToTheBound) {
    TempDir dir;
    std::string text, error;
    TestFiles::WriteBytes(dir / "a", "abc");
    // The limit is inclusive: three bytes pass with a limit of 3 and are refused with 2.
    ASSERT_TRUE(Engine::ReadInputFile(dir / "a", text, error, 3)) << error;
    EXPECT_EQ(text, "abc");
    EXPECT_FALSE(Engine::ReadInputFile(dir / "a", text, error, 2));
    EXPECT_EQ(error, (dir / "a") + ": is larger than 2 bytes");
    TestFiles::WriteBytes(dir / "empty", "");
    // An empty file is a successful read, not an error, and text, reused from the reads above,
    // must come back empty.
    ASSERT_TRUE(Engine::ReadInputFile(dir / "empty", text, error)) << error;
    EXPECT_EQ(text, "");
}

TEST(InputFile, NamesAreCutAndEscaped) {
    // A newline becomes the two characters \n, while control characters without a short form
    // become \x and two hex digits. The cut keeps 200 characters and adds three dots.
    EXPECT_EQ(Engine::FaultName("a\nb\x01\x7f"), "a\\nb\\x01\\x7f");
    EXPECT_EQ(Engine::FaultName(std::string(1'000'000, 'x')), std::string(200, 'x') + "...");
    EXPECT_EQ(Engine::OneLine("one\r\ntwo"), "one\\r\\ntwo");
}

// Nested(3) gives [[[]]]. The brackets balance, so depth is the only thing the parser can object
// to. The depth must not be negative, as the cast would turn it into a huge length.
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

TEST(AssetFile, RefusesNestingBeyondTheBoundInOneLine) {
    const Engine::AssetPlace file("garage.json");
    EXPECT_NO_THROW(Engine::ParseAsset(Nested(Engine::MaxAssetDepth), file));
    // The object around the arrays adds a level of its own. The large depth checks that the limit
    // stops the parse early, where unbounded recursion could exhaust the stack.
    for (int depth : {Engine::MaxAssetDepth + 1, 100'000}) {
        try {
            Engine::ParseAsset("{\"pieces\": " + Nested(depth) + "}", file);
            ADD_FAILURE() << depth << " deep was parsed";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "garage.json: nested deeper than 64 levels") << depth;
        }
    }
}

TEST(AssetFile, FaultLinesCutAndEscapeNames) {
    const Engine::AssetPlace car("cars.json", "car 2 (\"" + std::string(300, 'N') + "\nX\")");
    try {
        car.Fail("\"price\" is not a number");
    } catch (const std::runtime_error& e) {
        // The 200 characters kept are the 8 of car 2 (" and 192 of the N, so the newline and
        // closing quote fall away. Only the place is cut; the message after it stays whole.
        EXPECT_EQ(std::string(e.what()), "cars.json, car 2 (\"" + std::string(192, 'N') + "...: \"price\" is not a number");
    }
}

}  // namespace

namespace {

// The log is written, not read, but a FIFO or a device would block or swallow it the same way.
TEST(LogFile, OnlyARegularFileIsOpenedAndAFifoNeverBlocks) {
    TempDir dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Only the first pair names its type; the compiler takes the element type of the list from it
    // and builds the others to match.
    for (const auto& [path, says] : {std::pair<std::string, std::string>{fifo, "is a FIFO, not a regular file"},
                                     {"/dev/null", "is a device, not a regular file"},
                                     {dir.path().string(), "is a folder, not a file"}}) {
        std::string why;
        EXPECT_FALSE(Engine::Log::OpenFile(path, &why)) << path;
        // Here the reason stands alone, without the path that ReadInputFile puts in front of it.
        EXPECT_EQ(why, says);
    }
    std::string why;
    EXPECT_TRUE(Engine::Log::OpenFile(dir / "run.log", &why)) << why;
    Engine::Log::Info("a line");
    Engine::Log::Reset();
    // The file is read only after Reset and must hold exactly one line, its level in front and a
    // newline at the end.
    EXPECT_EQ(TestFiles::ReadBytes(dir / "run.log"), "info: a line\n");
}

}  // namespace

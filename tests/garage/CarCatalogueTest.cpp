// The catalogue file: the game's own, and what a bad file says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "garage/CarCatalogue.h"
#include "support/BadFiles.h"
#include "support/Files.h"

using namespace Ravelo::Menu;

namespace {

// The process id in the name keeps test processes running side by side from overwriting each
// other's files. The stream is a temporary that closes at the end of its statement, so the text is
// on disk before the path is returned.
std::string WriteTemp(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / ("cars-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(path) << text;
    return path.string();
}

// A complete, valid entry without "physics". The rows below edit its text, by swapping "1.8" or
// the speed and by inserting after the opening brace, so a change here has to keep those pieces.
const char* Car = R"({"name": "A", "price": 0, "body": [1, 0, 0], "glass": [0, 0, 0, 0.5], "neon": [0, 1, 1],
    "size": [1.8, 1.4, 4.2], "stats": {"speed": 5, "handling": 5, "braking": 5}})";
// Eight colours, the number the loader demands.
const char* Paint = R"([[1,0,0],[0,1,0],[0,0,1],[1,1,0],[1,0,1],[0,1,1],[1,1,1],[0,0,0]])";

// Puts the entries between the brackets as they are; the caller writes the commas between cars.
std::string File(const std::string& cars, const std::string& paint = Paint) {
    return R"({"cars": [)" + cars + R"(], "paint": )" + paint + "}";
}

// The text with the first `from` swapped for `to`.
std::string Swap(std::string text, const std::string& from, const std::string& to) {
    // If `from` does not occur, the position is npos and replace throws std::out_of_range, so an
    // edit that no longer fits the text fails the test instead of passing unchanged. With two
    // equal cars the first is the one altered, hence "car 0" in the messages.
    return text.replace(text.find(from), from.size(), to);
}

}  // namespace

TEST(CarCatalogue, TheGamesCatalogueHoldsSixCarsWithTheirSettings) {
    const CarCatalogue c = LoadCarCatalogue(std::string(PARKING_SOURCE_DIR) + "/assets/cars.json");
    // A lower bound, so that adding cars to the game does not break the test.
    ASSERT_GE(c.cars.size(), 6u);
    EXPECT_EQ(c.paint.size(), CarCatalogue::PaintColors);
    EXPECT_EQ(c.cars.front().price, 0);  // car 0 is always owned
    for (const auto& car : c.cars) {
        EXPECT_FALSE(car.name.empty());
        EXPECT_GT(car.settings.mass, 0);
        // Size is width, height, length: each car must be longer than it is wide, which catches
        // swapped numbers.
        EXPECT_GT(car.settings.size.z, car.settings.size.x) << car.name;
    }
}

TEST(CarCatalogue, ReadsEveryFieldAndKeepsDefaultsForPhysicsLeftOut) {
    // This entry sets two of the physics fields and the first car sets none, so the fields left
    // out have to come from the defaults.
    std::string second = R"({"name": "B", "price": 1500, "body": [0, 0, 1], "glass": [0, 0, 0], "neon": [1, 0, 1],
        "size": [2, 1.5, 4.6], "stats": {"speed": 8, "handling": 3, "braking": 6},
        "physics": {"mass": 1500, "maxSpeed": 30}})";
    auto c = LoadCarCatalogue(WriteTemp("good.json", File(std::string(Car) + "," + second)));
    ASSERT_EQ(c.cars.size(), 2u);
    const CarEntry& b = c.cars[1];
    EXPECT_EQ(b.name, "B");
    EXPECT_EQ(b.price, 1500);
    // The file gives three parts for this colour, and the alpha is filled in as 1; the next check
    // covers four parts, where the given 0.5 is kept.
    EXPECT_EQ(b.neon, (Engine::Color{1, 0, 1, 1}));
    EXPECT_EQ(c.cars[0].glass.a, 0.5f);
    EXPECT_EQ(b.settings.size, Engine::Vec3(2, 1.5f, 4.6f));
    EXPECT_EQ(b.stats.speed, 8);
    EXPECT_EQ(b.settings.mass, 1500);
    EXPECT_EQ(b.settings.maxSpeed, 30);
    // Compared with a default-made CarSettings instead of a number, so tuning the default leaves
    // the test valid.
    EXPECT_EQ(b.settings.enginePower, Kit::CarSettings{}.enginePower);
}

TEST(CarCatalogue, ABadFileNamesItselfAndWhatIsWrong) {
    struct Row {
        const char* name;
        std::string text;  // empty: no file at all
        const char* says;
    };
    // Two valid cars, so that rows about something else are not refused for having fewer than two.
    const std::string two = std::string(Car) + "," + Car;
    // Several entries break off right after the bad field, which relies on the loader checking
    // name, price and body in that order before it misses the rest. The figures probe different
    // limits: 1e400 does not fit a double and fails in the parser, while 1e39 and 1e300 fit a
    // double but not a float and must meet the range check. 18446744073709551616 is 2 to the power
    // 64, one more than the largest unsigned 64-bit number.
    const std::vector<Row> rows{
        {"missing", "", "cannot be read"},
        {"malformed", "{\"cars\": [", "malformed JSON"},
        {"one car", File(Car), "at least two"},
        {"no cars", R"({"paint": []})", "has no \"cars\""},
        {"no price", File(std::string(Car) + R"(, {"name": "B"})"), "car 1 (\"B\") has no \"price\""},
        {"stat above 10", File(two + R"(, {"name": "C", "price": 1, "body": [1,0,0], "glass": [0,0,0], "neon": [0,0,0],
            "size": [1,1,1], "stats": {"speed": 11, "handling": 1, "braking": 1}})"), "stats.speed"},
        {"colour part above 1", File(std::string(Car) + R"(, {"name": "B", "price": 1, "body": [2,0,0]})"), "\"body\""},
        {"unknown physics", File(std::string(Car) + "," + std::string(Car).insert(1, R"("physics": {"wings": 2}, )")),
         "unknown field \"wings\""},
        {"short palette", File(two, "[[1,0,0]]"), "\"paint\" must be a list of 8"},
        // Figures beyond any type, or beyond any car, and fields of another kind.
        {"number beyond a double", Swap(File(two), "1.8", "1e400"), "malformed JSON"},
        {"size of 1e39", Swap(File(two), "1.8", "1e39"), "car 0 (\"A\") \"size\" must be from 0 to 20"},
        {"mass beyond a float", File(std::string(Car) + "," + std::string(Car).insert(1, R"("physics": {"mass": 1e300}, )")),
         "\"physics.mass\" must be from"},
        {"text for a stat", Swap(File(two), "\"speed\": 5", "\"speed\": \"5\""), "stats.speed"},
        {"name not a text", File(std::string(Car) + R"(, {"name": 7})"), "car 1 \"name\" must be a text"},
        {"price beyond 64 bits", File(std::string(Car) + R"(, {"name": "B", "price": 18446744073709551616})"),
         "\"price\" must be a whole number"},
        {"colour part a text", File(std::string(Car) + R"(, {"name": "B", "price": 1, "body": ["red",0,0]})"), "\"body\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string path = row.text.empty() ? "/nonexistent/cars.json" : WriteTemp(std::string(row.name) + ".json", row.text);
        try {
            LoadCarCatalogue(path);
            // Reached just when the loader returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            // The message must begin with the path, so that a player or developer sees at once
            // which file to mend.
            EXPECT_EQ(what.rfind(path + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(row.says), std::string::npos) << what;
            // The parser's own text must not bring in a line break, since the game prints the
            // message as one line.
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

// The game itself refuses a bad catalogue: one line naming the file, exit 1, no store made.
TEST(CarCatalogue, TheGameRefusesToStartOnABadFile) {
    TestFiles::TempDir dir;
    struct Row {
        const char* name;
        std::string text;  // empty: no file at all
        const char* says;
    };
    const Row rows[] = {
        {"missing", "", "cannot be read"},
        {"malformed", "{\"cars\": [", "malformed JSON"},
        {"one car", File(Car), "at least two"},
        {"size of 1e39", Swap(File(std::string(Car) + "," + Car), "1.8", "1e39"), "\"size\""},
        {"number beyond a double", Swap(File(std::string(Car) + "," + Car), "1.8", "1e400"),
         "malformed JSON"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string cars = dir / (std::string(row.name) + ".json");
        // No value stands for a file that is not to be written, which differs from a file with
        // empty text.
        const std::optional<std::string> text = row.text.empty() ? std::nullopt : std::optional<std::string>(row.text);
        const std::string said = BadFiles::ExpectRefused(dir, row.name, {{CatalogueVariable, cars, text}});
        // The same message as the loader's in the test above, with the program's name put in
        // front.
        EXPECT_EQ(said.rfind("parking: " + cars + ": ", 0), 0u) << said;
        EXPECT_NE(said.find(row.says), std::string::npos) << said;
    }
}

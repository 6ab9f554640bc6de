// The catalogue file: the game's own, and what a bad file says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "content/Cars.h"
#include "support/BadFiles.h"
#include "support/Files.h"

using namespace Ravelo::Menu;

namespace {

// The process id in the name keeps two test runs at the same time from writing over each other's
// files. Within one run the name alone tells files apart, so a second call with the same name
// replaces the first file.
std::string WriteTemp(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / ("cars-" + std::to_string(::getpid()) + "-" + name);
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // file is complete on disk before the path goes back to a caller that will read it.
    std::ofstream(path) << text;
    return path.string();
}

// Car n of a test file: its id "cN" and its save slot n.
std::string Car(int n, const std::string& more = "") {
    // The extra text lands straight after the slot, so it must bring its own leading comma. Car(1,
    // R"(, "role": "offer")") gives "slot": 1, "role": "offer", "name": "A" and so on. Every car
    // built here is named A, which is why the expected messages below say "(A)" whichever car is
    // at fault.
    return R"({"id": "c)" + std::to_string(n) + R"(", "slot": )" + std::to_string(n) + more +
           R"(, "name": "A", "price": 0, "body": [1, 0, 0], "glass": [0, 0, 0, 0.5], "neon": [0, 1, 1],
    "size": [1.8, 1.4, 4.2], "stats": {"speed": 5, "handling": 5, "braking": 5}})";
}
// Eight colours, the length the reader asks for. They are written without spaces, so a Swap that
// looks for "[1, 0, 0]" finds a car's body colour and not the palette.
const char* Paint = R"([[1,0,0],[0,1,0],[0,0,1],[1,1,0],[1,0,1],[0,1,1],[1,1,1],[0,0,0]])";

// The caller joins the cars with commas. Cutting `paint` short is how a test gets a bad palette
// around good cars.
std::string File(const std::string& cars, const std::string& paint = Paint) {
    return R"({"cars": [)" + cars + R"(], "paint": )" + paint + "}";
}

// The text with the first `from` swapped for `to`.
std::string Swap(std::string text, const std::string& from, const std::string& to) {
    // If `from` is not in the text, find gives npos and replace throws std::out_of_range. A
    // pattern that has gone stale therefore fails the test instead of passing on an unchanged
    // text.
    return text.replace(text.find(from), from.size(), to);
}

}  // namespace

TEST(CarCatalogue, TheGamesCatalogueHoldsSevenCarsInTheirOldSlotsAndRoles) {
    const CarCatalogue c = LoadCarCatalogue(std::string(PARKING_SOURCE_DIR) + "/assets/cars.json");
    // An assert, not an expect, because front() further down needs at least one car.
    ASSERT_EQ(c.cars.size(), 7u);
    // Today's stores keep their keys: car i saves under slot i, the last two are the offer and
    // the special car.
    EXPECT_EQ(c.Slots(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // These are indexes from 0: 5 is the sixth car and 6 the seventh.
    EXPECT_EQ(c.offer, 5);
    EXPECT_EQ(c.special, 6);
    EXPECT_EQ(c.paint.size(), CarCatalogue::PaintColors);
    EXPECT_EQ(c.cars.front().price, 0);  // car 0 is always owned
    for (const auto& car : c.cars) {
        EXPECT_FALSE(car.name.empty());
        EXPECT_GT(car.settings.mass, 0);
        // The size runs width, height, length, so this catches a car whose length and width were
        // swapped in the file.
        EXPECT_GT(car.settings.size.z, car.settings.size.x) << car.name;
    }
}

TEST(CarCatalogue, ReadsEveryFieldAndKeepsDefaultsForPhysicsLeftOut) {
    // The second car's slot, 4, differs from its index, 1, so a reader that took the slot from the
    // car's place in the list would be caught. Its physics names two figures and leaves the others
    // out.
    std::string second = R"({"id": "b", "slot": 4, "name": "B", "price": 1500, "body": [0, 0, 1], "glass": [0, 0, 0], "neon": [1, 0, 1],
        "size": [2, 1.5, 4.6], "stats": {"speed": 8, "handling": 3, "braking": 6},
        "physics": {"mass": 1500, "maxSpeed": 30}})";
    auto c = LoadCarCatalogue(WriteTemp("good.json", File(Car(0) + "," + second)));
    ASSERT_EQ(c.cars.size(), 2u);
    const CarEntry& b = c.cars[1];
    EXPECT_EQ(b.name, "B");
    EXPECT_EQ(b.id, "b");
    EXPECT_EQ(b.slot, 4);
    EXPECT_EQ(b.price, 1500);
    // The file gives three numbers for neon. The fourth, alpha, is expected to be filled in as 1.
    EXPECT_EQ(b.neon, (Engine::Color{1, 0, 1, 1}));
    // This comes from the first car, whose glass has four numbers. 0.5 has an exact float value,
    // so plain equality holds.
    EXPECT_EQ(c.cars[0].glass.a, 0.5f);
    EXPECT_EQ(b.settings.size, Engine::Vec3(2, 1.5f, 4.6f));
    EXPECT_EQ(b.stats.speed, 8);
    EXPECT_EQ(b.settings.mass, 1500);
    EXPECT_EQ(b.settings.maxSpeed, 30);
    // The file does not name enginePower, so it must equal that of a default-built CarSettings.
    // Comparing with the struct rather than a number lets the default change without touching this
    // test.
    EXPECT_EQ(b.settings.enginePower, Kit::CarSettings{}.enginePower);
}

TEST(CarCatalogue, ABadFileNamesItselfAndWhatIsWrong) {
    struct Row {
        const char* name;
        std::string text;  // empty: no file at all
        const char* says;
    };
    // Swap changes the first match, so "\"speed\": 5" or "1.8" alters car 1. "\"c1\"" and
    // "\"slot\": 1" first occur in the second car, so those rows blame car 2. Messages count cars
    // from 1 while the ids here count from 0.
    const std::string two = Car(0) + "," + Car(1);
    // The large numbers fail at different steps. 1e400 is past the largest double, about 1.8e308,
    // so the JSON itself is refused. 1e39 fits a double but not a float, whose limit is about
    // 3.4e38, so the field's own check must catch it. 18446744073709551616 is 2 to the 64th, one
    // more than an unsigned 64-bit integer holds.
    const std::vector<Row> rows{
        {"missing", "", "cannot be read"},
        {"malformed", "{\"cars\": [", "malformed JSON"},
        {"one car", File(Car(0)), "at least two"},
        {"no cars", R"({"paint": []})", "no \"cars\""},
        {"no price", File(Car(0) + R"(, {"id": "b", "slot": 1, "name": "B"})"), "car 2 (B): no \"price\""},
        {"no slot", File(Car(0) + R"(, {"id": "b", "name": "B"})"), "car 2 (B): no \"slot\""},
        {"stat above 10", Swap(File(two), "\"speed\": 5", "\"speed\": 11"), "car 1 (A): stats: \"speed\" must be"},
        {"colour part above 1", Swap(File(two), "[1, 0, 0]", "[2, 0, 0]"), "car 1 (A): \"body\""},
        {"unknown physics", File(Car(0) + "," + Car(1, R"(, "physics": {"wings": 2})")),
         "car 2 (A): physics: unknown field \"wings\""},
        {"short palette", File(two, "[[1,0,0]]"), "\"paint\" is not a list of 8"},
        // Figures beyond any type, or beyond any car, and fields of another kind.
        {"number beyond a double", Swap(File(two), "1.8", "1e400"), "malformed JSON"},
        {"size of 1e39", Swap(File(two), "1.8", "1e39"), "car 1 (A): \"size\" must be"},
        {"mass beyond a float", File(Car(0) + "," + Car(1, R"(, "physics": {"mass": 1e300})")),
         "car 2 (A): physics: \"mass\" must be"},
        {"text for a stat", Swap(File(two), "\"speed\": 5", "\"speed\": \"5\""), "stats: \"speed\""},
        {"name not a text", Swap(File(two), "\"name\": \"A\"", "\"name\": 7"), "car 1: \"name\" is not a text"},
        {"price beyond 64 bits", Swap(File(two), "\"price\": 0", "\"price\": 18446744073709551616"),
         "\"price\" must be a whole number"},
        // Identity: each car its own id and its own save slot, one car a role.
        {"id twice", Swap(File(two), "\"c1\"", "\"c0\""), "car 2 (A): \"id\" \"c0\" is car 1's too"},
        {"slot twice", Swap(File(two), "\"slot\": 1", "\"slot\": 0"), "car 2 (A): \"slot\" 0 is car 1's too"},
        {"two offer cars", File(Car(0, R"(, "role": "offer")") + "," + Car(1, R"(, "role": "offer")")),
         "car 2 (A): \"role\": car 1 is the offer car already"},
        {"unknown role", File(Car(0, R"(, "role": "hero")") + "," + Car(1)), "car 1 (A): \"role\" is not"},
        {"id with a space", Swap(File(two), "\"c1\"", "\"c 1\""), "car 2 (A): \"id\" must be"},
        {"slot out of range", Swap(File(two), "\"slot\": 1", "\"slot\": 1000"), "car 2 (A): \"slot\" must be"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // An empty text stands for a missing file, so nothing is written and the path points into
        // a directory that should not exist.
        std::string path = row.text.empty() ? "/nonexistent/cars.json" : WriteTemp(std::string(row.name) + ".json", row.text);
        try {
            LoadCarCatalogue(path);
            // Reached when the load did not throw. It records the failure without leaving the
            // test, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            // rfind with start 0 can match at the very beginning or not at all, so this says the
            // message starts with the path.
            EXPECT_EQ(what.rfind(path, 0), 0u) << what;
            EXPECT_NE(what.find(row.says), std::string::npos) << what;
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
        {"one car", File(Car(0)), "at least two"},
        {"size of 1e39", Swap(File(Car(0) + "," + Car(1)), "1.8", "1e39"), "\"size\""},
        {"number beyond a double", Swap(File(Car(0) + "," + Car(1)), "1.8", "1e400"), "malformed JSON"},
        {"slot twice", Swap(File(Car(0) + "," + Car(1)), "\"slot\": 1", "\"slot\": 0"), "\"slot\" 0 is car 1's too"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string cars = dir / (std::string(row.name) + ".json");
        // nullopt keeps "no file" apart from "a file with nothing in it", which an empty string
        // could not do.
        const std::optional<std::string> text = row.text.empty() ? std::nullopt : std::optional<std::string>(row.text);
        const std::string said = BadFiles::ExpectRefused(dir, row.name, {{CatalogueVariable, cars, text}});
        // The game puts its own name before the path, where the loader's message in the test above
        // starts with the path itself.
        EXPECT_EQ(said.rfind("parking: " + cars, 0), 0u) << said;
        EXPECT_NE(said.find(row.says), std::string::npos) << said;
    }
}

// A catalogue that declares no role keeps the old places: the second-to-last car is the offer
// car, the last the special car; one role declared moves only that one.
TEST(CarCatalogue, RolesNotDeclaredFallToTheLastTwoCars) {
    struct Row {
        std::string cars;
        int offer, special;
    };
    // Offer and special are indexes from 0. With three cars the fallbacks are 1 and 2, and in the
    // second row the declared special moves to 0 while the offer stays at 1. The third row is the
    // one where they collide: car 2 declares itself the offer, so the special car cannot fall to
    // the last place and is expected at 1.
    const Row rows[] = {
        {Car(0) + "," + Car(1) + "," + Car(2), 1, 2},
        {Car(0, R"(, "role": "special")") + "," + Car(1) + "," + Car(2), 1, 0},
        {Car(0) + "," + Car(1) + "," + Car(2, R"(, "role": "offer")"), 2, 1},
        {Car(0, R"(, "role": "offer")") + "," + Car(1, R"(, "role": "special")") + "," + Car(2), 0, 1},
    };
    for (const Row& r : rows) {
        // The text is parsed directly, so this test writes no file.
        const CarCatalogue c = ParseCarCatalogue(File(r.cars), "cars.json");
        EXPECT_EQ(c.offer, r.offer) << r.cars;
        EXPECT_EQ(c.special, r.special) << r.cars;
    }
}

// The content as a whole: faults that span the files, the bounds that keep a built scene small,
// and the game on content of other lengths (eight cars, twenty-five levels) and on a store that
// the game wrote before the cars declared their save slots.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "support/BadFiles.h"
#include "support/Files.h"

namespace {

using nlohmann::json;

// The shipped files, as JSON to change.
struct Files {
    // These initialisers run for each new Files, so a test may change its copy freely and the next
    // one starts from the shipped content again.
    json cars = BadFiles::GameFile("cars.json"), levels = BadFiles::GameFile("levels.json"),
         city = BadFiles::GameFile("city.json"), garage = BadFiles::GameFile("garage.json"),
         props = BadFiles::GameFile("props.json"), bodies = BadFiles::GameFile("bodies.json");
};

// The texts and the names are matched by position, so both lists must keep the same order. The
// names are what the error messages begin with.
Ravelo::Content Parse(const Files& f) {
    return Ravelo::ParseContent(
        {f.cars.dump(), f.levels.dump(), f.city.dump(), f.garage.dump(), f.props.dump(), f.bodies.dump()},
        {"cars.json", "levels.json", "city.json", "garage.json", "props.json", "bodies.json"});
}

// A group nested `depth` deep, holding one box.
json Nested(int depth) {
    // The box stays innermost. Nested(0) is the bare box, and Nested(9) is nine groups around it.
    json piece = {{"name", "Box"}, {"shape", "box"}, {"size", {1, 1, 1}}, {"color", "floor"}};
    // The right side copies the old piece before the assignment replaces it. json::array spells
    // out the one-element list, because bare braces around a single json value can be taken as a
    // copy of that value, depending on the compiler.
    for (int i = 0; i < depth; ++i) piece = {{"name", "G"}, {"parts", json::array({piece})}};
    return piece;
}

json Levels(int count, const json& model) {
    json out = json::array();
    for (int i = 0; i < count; ++i) {
        // The shipped ten levels are used in turn, so the model must hold at least ten. Level 11
        // is level 1 again.
        json l = model["levels"][static_cast<std::size_t>(i % 10)];
        // Ids must differ across the file. Without new ones every text of more than ten levels
        // would be refused for a repeated id, and not for what the test is after.
        l["id"] = "level-" + std::to_string(i + 1);
        out.push_back(l);
    }
    return out;
}

// The grid city of `lines` streets each way, 150 m apart, its rows as close as allowed.
void GridCity(json& c, int lines) {
    // The outermost streets lie at plus and minus 75 * (lines - 1), and the world reaches 60 m
    // past them. For 30 lines that is 2175 m and 2235 m.
    const double half = 75.0 * (lines - 1) + 60;
    // The world gets 40 m more on the low z side, and the quay below is set 20 m into that strip.
    c["world"] = {{"min", {-half, -half - 40}}, {"max", {half, half}}};
    json x = json::array();
    // The streets are centred on 0. Three lines stand at -150, 0 and 150.
    for (int i = 0; i < lines; ++i) x.push_back(-75.0 * (lines - 1) + 150.0 * i);
    c["streets"]["x"] = x;
    c["streets"]["z"] = x;
    // 5 m is the closest spacing the reader accepts, so no row is refused for its own figure and
    // the total is what must fail.
    c["rows"] = {{"lamps", 5}, {"trees", 5}, {"benches", 5}, {"parkedCars", 5}};
    c["waterfront"] = {{"quay", -half - 20}};
    // With these lists gone the blocks add nothing, so the streets and rows alone must run past
    // the budget. Erasing a key that is not there does nothing.
    for (const char* list : {"blocks", "places", "props", "coins", "pickups", "markers", "drive"}) c.erase(list);
}

// The catalogue with its first car `count` times over.
std::string Cars(int count) {
    json cars = BadFiles::GameFile("cars.json");
    // A copy, not a reference: the next line replaces the array this car lives in.
    const json car = cars["cars"][0];
    cars["cars"] = json::array();
    // The copies share one id and one slot, which would be faults too. The tests that use this
    // expect the complaint about the count or the file's size, so those limits must be checked
    // before identity.
    for (int i = 0; i < count; ++i) cars["cars"].push_back(car);
    return cars.dump();
}

struct Fault {
    const char* name;
    // Gets a fresh Files and spoils it in place, with one fault as a rule, so the message can be
    // tied to that fault.
    std::function<void(Files&)> change;
    std::string says;  // the start of the line: "FILE, OBJECT: field ..."
};

const std::vector<Fault>& Faults() {
    // Built once, on the first call. The changes index from 0, while messages number cars, levels
    // and bodies from 1: cars[3] is reported as car 4. Props, coins and obstacles are reported
    // from 0, so coins[7] is coin 7. A new row has to follow the numbering of its kind of object.
    static const std::vector<Fault> faults{
        {"car id twice", [](Files& f) { f.cars["cars"][3]["id"] = "pickup"; },
         "cars.json, car 4 (Coupe): \"id\" \"pickup\" is car 3's too"},
        {"car slot twice", [](Files& f) { f.cars["cars"][4]["slot"] = 1; },
         "cars.json, car 5 (Roadster): \"slot\" 1 is car 2's too"},
        {"two offer cars", [](Files& f) { f.cars["cars"][1]["role"] = "offer"; },
         "cars.json, car 6 (Grand Tourer): \"role\": car 2 is the offer car already"},
        {"a body style the body file lacks", [](Files& f) { f.cars["cars"][2]["style"] = "van"; },
         "cars.json, car 3 (Pickup): \"style\" \"van\" is not a style of bodies.json"},
        {"wheels longer apart than the body", [](Files& f) { f.cars["cars"][0]["physics"]["wheelBase"] = 3.8; },
         "cars.json, car 1 (Hatchback): the wheels stand outside the body: the wheel base is too long for its length"},
        {"a body profile that crosses itself", [](Files& f) { f.bodies["bodies"][1]["roof"] = 0.5; },
         "bodies.json, body 2, style \"sedan\": the profile crosses itself"},
        {"65 cars", [](Files& f) { while (f.cars["cars"].size() < 65) f.cars["cars"].push_back(f.cars["cars"][0]); },
         "cars.json: \"cars\" holds 65 entries, at most 64"},
        {"a place the city lacks", [](Files& f) { f.levels["levels"][3]["place"] = "Nowhere"; },
         "levels.json, level 4 (Angled bay): \"place\" \"Nowhere\" is not a place of city.json"},
        {"a narrow ramp with no deck near", [](Files& f) { f.levels["levels"][3]["narrowRamp"] = 3.5; },
         "levels.json, level 4 (Angled bay): \"narrowRamp\": no deck's ramp of city.json starts within 40 m of the spawn"},
        {"a level's prop kind not in the table", [](Files& f) { f.levels["levels"][0]["props"][0]["kind"] = "piano"; },
         "levels.json, level 1 (Forward bay): prop 0: \"kind\" is not one of cone, barrier, bin, box"},
        {"a city prop kind not in the table", [](Files& f) { f.city["props"][2]["kind"] = "piano"; },
         "city.json, prop 2: \"kind\" is not one of cone, barrier, bin, box"},
        {"no levels", [](Files& f) { f.levels["levels"] = json::array(); },
         "levels.json: \"levels\" holds 0 levels; the career has 1 to 60"},
        {"61 levels", [](Files& f) { f.levels["levels"] = Levels(61, f.levels); },
         "levels.json: \"levels\" holds 61 levels; the career has 1 to 60"},
        {"level id twice", [](Files& f) { f.levels["levels"][5]["id"] = "forward-bay"; },
         "levels.json, level 6 (Parallel parking): \"id\" \"forward-bay\" is level 1's too"},
        {"201 props in a level",
         [](Files& f) {
             // 201 is one past the limit, so this pins the exact edge.
             json& props = f.levels["levels"][0]["props"];
             while (props.size() < 201) props.push_back(props[0]);
         },
         "levels.json, level 1 (Forward bay): \"props\" holds 201 entries, at most 200"},
        {"60 levels of 200 obstacles",
         [](Files& f) {
             // 60 levels is the most the career takes, so the number of levels is not the fault
             // here. The 60 * 200 = 12000 obstacles together are, which is why the message blames
             // the whole file and no single level.
             f.levels["levels"] = Levels(60, f.levels);
             for (json& l : f.levels["levels"])
                 while (l["obstacles"].size() < 200) l["obstacles"].push_back(l["obstacles"][0]);
         },
         "levels.json: the levels come to about"},
        {"coin index twice", [](Files& f) { f.city["coins"][7]["index"] = 2; },
         "city.json, coin 7: \"index\" 2 is already coin 2's"},
        {"rows 1 mm apart", [](Files& f) { f.city["rows"]["lamps"] = 0.001; },
         "city.json, rows: \"lamps\" must be 5 metres or more"},
        {"a grid city past its budget", [](Files& f) { GridCity(f.city, 30); },
         "city.json, rows: the streets, rows and blocks come to about"},
        {"20000 props", [](Files& f) {
             // The copies all share the first prop's position, which the row after this one shows
             // to be a fault as well. Expecting the count in the message means the length is
             // checked before any positions are compared.
             json& props = f.city["props"];
             while (props.size() < 20000) props.push_back(props[0]);
         },
         "city.json: \"props\" holds 20000 entries, at most 2000"},
        {"props on one spot", [](Files& f) { f.city["props"][5]["position"] = f.city["props"][4]["position"]; },
         "city.json, prop 5: \"position\" is closer than 0.3 m to prop 4's"},
        {"groups 9 deep", [](Files& f) { f.garage["pieces"].push_back(Nested(9)); },
         "garage.json, piece 6 (G), part 1 (G)"},
        {"30000 shapes",
         [](Files& f) {
             // Two repeats multiply: 100 along x times 100 along z is 10000 tiles from one piece.
             json box = {{"name", "Tile"}, {"shape", "box"}, {"size", {1, 1, 1}}, {"color", "floor"},
                         {"repeat", {{{"count", 100}, {"step", {1, 0, 0}}}, {{"count", 100}, {"step", {0, 0, 1}}}}}};
             // The first piece added to this file is piece 6, as the row above shows, so the
             // second tile is piece 7. Two tiles make exactly 20000, and the shipped pieces' own
             // shapes take the total over the limit there. The third tile should never be reached.
             for (int i = 0; i < 3; ++i) f.garage["pieces"].push_back(box);
         },
         "garage.json, piece 7 (Tile): \"repeat\": more than 20000 shapes in the file"},
        {"prop kind twice", [](Files& f) { f.props["props"][1]["kind"] = "cone"; },
         "props.json, prop kind 2 (cone): \"kind\" \"cone\" is there twice"},
    };
    return faults;
}

}  // namespace

TEST(Content, TheShippedFilesMakeTenLevelsSevenCarsAndFourPropKinds) {
    // The files unchanged. If this fails, look here before the fault table below, since every row
    // there starts from the same content.
    const Ravelo::Content c = Parse(Files{});
    EXPECT_EQ(c.LevelCount(), 10);
    EXPECT_EQ(c.cars.cars.size(), 7u);
    EXPECT_EQ(c.props.Names(), "cone, barrier, bin, box");
    EXPECT_EQ(c.levels[0].id, "forward-bay");
    EXPECT_EQ(c.city.freeDrive.coins.size(), 50u);
    // The car's entry names a style, and parsing joins it to the body file. This checks the joined
    // result across the two files.
    EXPECT_EQ(c.cars.cars[5].style.name, "grand tourer");
}

TEST(Content, AFaultInAnyFileIsOneLineNamingTheFileTheObjectAndTheField) {
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.name);
        // Made inside the loop, so one row's fault cannot carry over into the next.
        Files f;
        fault.change(f);
        try {
            Parse(f);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            // The message must begin with the expected text, not merely hold it, so file, object
            // and field are checked in that order. What follows the expected text is left free.
            EXPECT_EQ(what.rfind(fault.says, 0), 0u) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

// A closed ball of OBJ faces: `rings` rings of `around` corners between two poles, wound outwards.
std::string Ball(int rings, int around) {
    // The ball has 2 * rings * around triangles: one fan of `around` at each pole and two
    // triangles for each cell between rings. Ball(3, 6) gives 36 and Ball(60, 64) gives 7680, the
    // figures the cases below expect in the messages.
    std::ostringstream out;
    out << "v 0 1 0\n";
    for (int i = 1; i <= rings; ++i)
        for (int j = 0; j < around; ++j) {
            // Dividing by rings + 1 keeps the rings off the poles, where all their corners would
            // fall on one point. Three rings stand at 45, 90 and 135 degrees from the top.
            const double u = 3.14159265 * i / (rings + 1), v = 2 * 3.14159265 * j / around;
            out << "v " << std::sin(u) * std::cos(v) << " " << std::cos(u) << " " << std::sin(u) * std::sin(v) << "\n";
        }
    out << "v 0 -1 0\n";
    // OBJ numbers vertices from 1. The top pole is 1, the rings take 2 to rings * around + 1, and
    // the bottom pole comes next: 20 for Ball(3, 6).
    const int bottom = rings * around + 2;
    // Rings count from 1 and corners from 0. The remainder closes each ring: with six corners,
    // at(1, 6) is at(1, 0), which is vertex 2. Without it the last cell would borrow a corner of
    // the next ring and the shell would stay open.
    auto at = [&](int i, int j) { return 2 + (i - 1) * around + j % around; };
    // The corner j + 1 comes before j so that the face looks outwards. The bottom fan further down
    // uses the opposite order for the same reason, being seen from below.
    for (int j = 0; j < around; ++j) out << "f 1 " << at(1, j + 1) << " " << at(1, j) << "\n";
    // Each four-cornered cell is cut along the diagonal from at(i, j) to at(i + 1, j + 1). Both
    // halves use that diagonal, so it counts as a closed edge.
    for (int i = 1; i < rings; ++i)
        for (int j = 0; j < around; ++j)
            out << "f " << at(i, j) << " " << at(i, j + 1) << " " << at(i + 1, j + 1) << "\nf " << at(i, j) << " "
                << at(i + 1, j + 1) << " " << at(i + 1, j) << "\n";
    for (int j = 0; j < around; ++j) out << "f " << bottom << " " << at(rings, j) << " " << at(rings, j + 1) << "\n";
    return out.str();
}

// A car's style may name a model made by hand: it loads with the content and the car takes it.
// A model that does not load stops the game in one line naming the cars file, the car, the
// style's field, the body file and the model.
TEST(Content, ABodyModelLoadsWithTheContentOrIsRefusedInOneLine) {
    TestFiles::TempDir dir;
    std::filesystem::create_directory(dir.path() / "models");
    const std::string pod = TestFiles::ReadBytes(std::string(PARKING_SOURCE_DIR) + "/tests/bodies/models/pod.obj");
    // The model goes under the temporary directory, beside the place where the body file is said
    // to be.
    TestFiles::WriteBytes(dir / "models/pod.obj", pod);
    auto parse = [&](const std::string& model) {
        Files f;
        f.bodies["bodies"][6]["obj"] = model;  // the hyper's style
        // The last name is a full path in the temporary directory, unlike the bare names in Parse,
        // because a style's "obj" is looked up relative to the body file. No bodies.json is
        // written there: its text is passed in, and the path serves to find the models and to name
        // the file in messages.
        return Ravelo::ParseContent(
            {f.cars.dump(), f.levels.dump(), f.city.dump(), f.garage.dump(), f.props.dump(), f.bodies.dump()},
            {"cars.json", "levels.json", "city.json", "garage.json", "props.json", dir / "bodies.json"});
    };
    const Ravelo::Content c = parse("models/pod.obj");
    // The seventh car uses the style that was changed, so it must carry the model. The car before
    // it keeps a style without one, which shows that the model does not spread to other cars.
    ASSERT_TRUE(c.cars.cars[6].style.model);
    EXPECT_FALSE(c.cars.cars[5].style.model);

    struct Case {
        const char* file;
        std::string text;  // none: the file is missing
        const char* says;
    };
    // Cuts the text at its last face line. The triangle that goes missing leaves its three edges
    // with a face on one side only, hence the "3 open edges" below.
    const std::string open = pod.substr(0, pod.rfind("f "));
    // In zero.obj the face uses index 0, though OBJ counts from 1, and in beyond.obj it names
    // vertex 9 of three. The two balls are closed shells, so their triangle count is the one thing
    // wrong with them.
    const Case cases[] = {
        {"missing.obj", "", "cannot be read (missing file?)"},
        {"words.obj", "solid body\nfacet normal 0 0 1\n", "is not an OBJ model: line 1 begins with \"solid\""},
        {"zero.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "is not an OBJ model: Failed parse"},
        {"beyond.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n", "is not an OBJ model: a face names a vertex"},
        {"empty.obj", "# nothing here\n", "holds no faces"},
        {"few.obj", Ball(3, 6), "holds 36 triangles, fewer than 1,500"},
        {"many.obj", Ball(60, 64), "holds 7,680 triangles, more than 6,000"},
        {"open.obj", open, "is not a closed shell: 3 open edges"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        // An empty text leaves the file unwritten, which is how missing.obj comes to be missing.
        if (!k.text.empty()) TestFiles::WriteBytes(dir / (std::string("models/") + k.file), k.text);
        try {
            parse(std::string("models/") + k.file);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            // The cars file appears by its bare name and the body file by its full path, just as
            // they were passed to ParseContent. The model keeps the relative form written in the
            // style.
            const std::string starts = "cars.json, car 7 (Hyper): \"obj\" of style \"hyper\" (" + (dir / "bodies.json") +
                                       "): models/" + k.file + " " + k.says;
            EXPECT_EQ(what.rfind(starts, 0), 0u) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

// The game itself on the worst of them: exit 1, one line, no store, and at once (the rows and the
// copies are counted, never built).
TEST(Content, TheGameRefusesOversizeContentAtOnce) {
    TestFiles::TempDir dir;
    struct Row {
        const char* name;
        const char* variable;
        const char* file;
        // A function, so each large text is built when its row runs and not all of them at once.
        std::function<std::string()> text;
        std::string says;
    };
    // The two car rows meet different limits. 5000 cars are still read and counted, while 100000
    // make a file over 16 MiB, which is expected to be refused for its size before its entries
    // matter.
    const Row rows[] = {
        {"cars-5000", Ravelo::Menu::CatalogueVariable, "cars.json", [] { return Cars(5000); },
         "\"cars\" holds 5000 entries, at most 64"},
        {"cars-100000", Ravelo::Menu::CatalogueVariable, "cars.json", [] { return Cars(100000); }, "larger than 16 MiB"},
        {"garage-100000-deep", Ravelo::Scenes::ShowroomVariable, "garage.json",
         [] {
             json g = BadFiles::GameFile("garage.json");
             std::string deep = g.dump();
             std::string nest;
             // The nest is put together as text because a json value this deep would have to be
             // dumped, and dump calls itself once for each level, which could exhaust the stack of
             // the test.
             for (int i = 0; i < 100000; ++i) nest += R"({"name": "G", "parts": [)";
             nest += R"({"name": "Box", "shape": "box", "size": [1, 1, 1], "color": "floor"})";
             for (int i = 0; i < 100000; ++i) nest += "]}";
             // The pattern is 10 characters long, so the nest goes in just after the opening
             // bracket, as the first piece. It can be found because dump without an indent writes
             // no spaces, and the comma after the nest relies on the shipped file having at least
             // one piece.
             return deep.replace(deep.find("\"pieces\":[") + 10, 0, nest + ",");
         },
         "deeper"},
        {"rows-1mm", Ravelo::Scenes::CityVariable, "city.json",
         [] {
             json c = BadFiles::GameFile("city.json");
             c["rows"]["parkedCars"] = 0.001;
             return c.dump();
         },
         "rows: \"parkedCars\" must be 5 metres or more"},
        {"props-20000-on-one-spot", Ravelo::Scenes::CityVariable, "city.json",
         [] {
             json c = BadFiles::GameFile("city.json");
             // Copied before the list is emptied on the next line, since a reference into it would
             // no longer be valid.
             json prop = c["props"][0];
             c["props"] = json::array();
             for (int i = 0; i < 20000; ++i) c["props"].push_back(prop);
             return c.dump();
         },
         "\"props\" holds 20000 entries, at most 2000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Several rows use the same file name, so the row's name goes in front to give each its
        // own file in the shared directory.
        const std::string path = dir / (std::string(row.name) + "-" + row.file);
        const std::string said = BadFiles::ExpectRefused(dir, row.name, {{row.variable, path, row.text()}});
        EXPECT_EQ(said.rfind("parking: " + path, 0), 0u) << said;
        EXPECT_NE(said.find(row.says), std::string::npos) << said;
    }
}

namespace {

// "KEY TYPE VALUE" lines of `parking prefs list`, by key.
std::map<std::string, std::string> Listed(const TestFiles::TempDir& dir, const std::string& store) {
    const BadFiles::Ran r = BadFiles::Run(dir, {}, "prefs --prefs '" + store + "' list");
    EXPECT_EQ(r.status, 0) << r.err;
    std::map<std::string, std::string> keys;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (auto space = line.find(' '); space != std::string::npos) keys[line.substr(0, space)] = line.substr(space + 1);
    return keys;
}

}  // namespace

// A store written by the game before the cars declared their slots (fixtures/main-store.txt
// says how) opens with every car, paint and star in place: the garage finds the bought cars
// owned and their paint, and after the run every key the store held reads as before, those of a
// slot no car declares included. Only the keys each launch rewrites may change.
TEST(Content, AStoreOfTheGameBeforeSlotsReadsTheSame) {
    TestFiles::TempDir dir;
    const std::string store = dir / "prefs.db";
    // The game writes to its store, so it gets a copy and the fixture stays as it was.
    std::filesystem::copy_file(std::string(PARKING_SOURCE_DIR) + "/tests/content/fixtures/main-store.db", store);
    const auto before = Listed(dir, store);
    // Checks the fixture before relying on it: the run below expects to open on car 5 as an owned
    // car.
    ASSERT_EQ(before.at("BoughtCar5"), "int 1");
    const std::string script = dir / "garage.txt";
    // The garage opens on car 5. Four taps left reach car 1, two right reach car 3, which is not
    // bought and shows its price, and one left goes back to car 2, which is. Waits follow each
    // closing of the paint panel before the arrows are used again. Adding or removing an arrow tap
    // shifts every car the later lines expect.
    TestFiles::WriteBytes(script, R"(until scene Garage 5
wait 1
expect pref CarIndex 5
expect text ListPrice Owned
expect hidden OfferPanel
tap PaintButton
expect shown PaintMarker7
tap PaintClose
wait 1
tap LeftArrow
tap LeftArrow
tap LeftArrow
tap LeftArrow
expect pref CarIndex 1
expect text ListPrice Owned
tap PaintButton
expect shown PaintMarker4
tap PaintClose
wait 1
tap RightArrow
tap RightArrow
expect text ListPrice $ 9000
tap LeftArrow
expect pref BoughtCar2 1
tap PlayButton
tap CareerButton
expect text Level3 3
tap Level4
until scene City 5
)");
    const BadFiles::Ran r = BadFiles::Run(dir, {}, "--headless --prefs '" + store + "' --script '" + script + "'");
    // Stops here if the run failed, because a store left by a broken run would only add misleading
    // differences.
    ASSERT_EQ(r.status, 0) << r.err;
    const auto after = Listed(dir, store);
    // Rewritten at every launch or by this run's own steps.
    const std::set<std::string> moving{"LastSavedTime", "LastSavedCountdown", "CarIndex", "CarID", "LevelID",
                                       "CurrentScene", "IsFirstLaunch", "FirstOnline"};
    // Goes through the old keys, so a key the run adds is no failure, while one that vanished or
    // changed its type or value is.
    for (const auto& [key, value] : before) {
        if (moving.count(key)) continue;
        ASSERT_TRUE(after.count(key)) << key;
        EXPECT_EQ(after.at(key), value) << key;
    }
}

// Eight cars that say their roles and slots, the new one last: the adverts' playtest plays as it
// does on the shipped seven, the offer car still the Grand Tourer saved under slot 5.
TEST(Content, EightCarsWithTheirRolesPlayTheAdvertsUnchanged) {
    TestFiles::TempDir dir;
    json cars = BadFiles::GameFile("cars.json");
    // A copy of the second car brings every field the reader needs. Its id and slot must then
    // change, as a repeat of either is refused.
    json eighth = cars["cars"][1];
    eighth["id"] = "estate";
    eighth["name"] = "Estate";
    // The shipped cars hold slots 0 to 6, so 7 is the first free one. Were the roles not declared,
    // the last two places would now be 6 and 7, and the offer would leave the Grand Tourer at 5.
    eighth["slot"] = 7;
    cars["cars"].push_back(eighth);
    const std::string path = dir / "cars.json";
    const BadFiles::Ran r =
        BadFiles::Run(dir, {{Ravelo::Menu::CatalogueVariable, path, cars.dump()}},
                      "--headless --prefs '" + (dir / "prefs.db") + "' --script '" PARKING_SOURCE_DIR "/tests/scripts/adverts.txt'");
    EXPECT_EQ(r.status, 0) << r.err;
}

// Twenty-five levels: the levels window pages its tiles, level 25 plays from it, and its "Next"
// opens the career-complete window, whose lines page too.
TEST(Content, ACareerOfTwentyFiveLevelsPlaysItsLastLevelAndEnds) {
    TestFiles::TempDir dir;
    json levels = BadFiles::GameFile("levels.json");
    // The ten shipped levels come round again, so level 25 is a copy of level 5 under its own id.
    levels["levels"] = Levels(25, levels);
    const std::string store = dir / "prefs.db";
    // The keys count from 0: Completed0 to Completed23 mark the first 24 levels, leaving level 25
    // the only one to finish. Each key is set by a separate run of the program on the same store,
    // and the assert stops at the first one that fails.
    for (int n = 0; n < 24; ++n)
        ASSERT_EQ(BadFiles::Run(dir, {}, "prefs --prefs '" + store + "' set Completed" + std::to_string(n) + " int 1").status, 0);
    const BadFiles::Ran r = BadFiles::Run(
        dir, {{Ravelo::Game::LevelsVariable, dir / "levels.json", levels.dump()}},
        "--headless --prefs '" + store + "' --script '" PARKING_SOURCE_DIR "/tests/content/scripts/career-25.txt'");
    EXPECT_EQ(r.status, 0) << r.err;
}

// The showroom's data file: how repeated shapes are laid out, what a bad file says, and that a
// bad file stops the game. The game's own file is built by every garage test.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/Showroom.h"
#include "support/BadFiles.h"
#include "support/Files.h"

using namespace Ravelo::Scenes;
using Engine::Vec3;

namespace {

// The smallest file the garage takes: a colour, the stand and the rim display. extra joins the
// stand's parts.
std::string File(const std::string& extra = "", const std::string& colors = R"("grey": [0.5, 0.5, 0.5, 1])") {
    // Both pieces are here because a file without a "Stand" or a "RimDisplay" group is refused.
    // extra goes in verbatim, so a caller brings the braces of each part; with none, the stand's
    // list of parts is empty. The stand comes first, which makes it "piece 1" in the messages.
    return R"({"colors": {)" + colors + R"(}, "pieces": [
        {"name": "Stand", "parts": [)" + extra + R"(]},
        {"name": "RimDisplay", "position": [8, 1, 6], "parts": []}]})";
}

// Gives the message of a refused file, or a marker that matches no expected message when the text
// parses. Only a std::runtime_error is caught; another exception type leaves the helper and fails
// the test.
std::string Error(const std::string& text) {
    try {
        ParseShowroom(text, "garage.json");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "<no error>";
}

}  // namespace

TEST(Showroom, RepeatedShapesStepOuterFirstAndACheckerKeepsEveryOther) {
    ShowroomPiece tile;
    tile.shape = Engine::Primitive::Box;
    tile.position = {-1, 0, 10};
    // The first step is the outer one: 2 places 1 apart along x, each with 3 places 2 apart along
    // z, so 6 copies. A count includes the shape's own position.
    tile.repeat = {{2, {1, 0, 0}}, {3, {0, 0, 2}}};
    EXPECT_EQ(CopyPositions(tile), (std::vector<Vec3>{{-1, 0, 10}, {-1, 0, 12}, {-1, 0, 14},  //
                                                      {0, 0, 10}, {0, 0, 12}, {0, 0, 14}}));
    tile.checker = true;
    // A copy stays when its outer and inner indexes add up to an even number: (0,0), (0,2) and
    // (1,1) here, so 3 of the 6.
    EXPECT_EQ(CopyPositions(tile), (std::vector<Vec3>{{-1, 0, 10}, {-1, 0, 14}, {0, 0, 12}}));
    // Without a step the shape still gives one copy, at its own position.
    tile.repeat.clear();
    tile.checker = false;
    EXPECT_EQ(CopyPositions(tile), (std::vector<Vec3>{{-1, 0, 10}}));
}

TEST(Showroom, AGoodFileKeepsItsPiecesInOrderWithTheirColours) {
    const Showroom room = ParseShowroom(
        File(R"({"name": "Top", "shape": "cylinder", "position": [0, 0.01, 0], "size": [6, 0.02, 6],
                 "color": "grey", "lamp": true, "angles": [0, 0, 90]})"),
        "garage.json");
    // An ASSERT, since the lines below index into the list and must not run on a shorter one.
    ASSERT_EQ(room.pieces.size(), 2u);
    EXPECT_EQ(room.pieces[1].name, "RimDisplay");
    EXPECT_EQ(room.pieces[1].position, Vec3(8, 1, 6));
    ASSERT_EQ(room.pieces[0].parts.size(), 1u);
    const ShowroomPiece& top = room.pieces[0].parts[0];
    EXPECT_EQ(top.shape, Engine::Primitive::Cylinder);
    EXPECT_EQ(top.size, Vec3(6, 0.02f, 6));
    EXPECT_EQ(top.angles, Vec3(0, 0, 90));
    // The part names its colour; what it holds after parsing is the four numbers of that entry in
    // "colors".
    EXPECT_EQ(top.color, (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(top.lamp);
}

TEST(Showroom, ABadFileNamesThePieceAndTheField) {
    // A complete part without its braces, so that a row can append one more field and that field
    // alone is the error.
    const std::string shape = R"("name": "Top", "shape": "box", "size": [1, 1, 1], "color": "grey")";
    // Pieces and parts are counted from 1. The repeat row cuts off the closing ": " (two
    // characters) to put the step's number in before it.
    const std::string top = "garage.json, piece 1 (Stand), part 1 (Top): ";
    struct Row {
        std::string text;
        std::string says;
    };
    // Each row must be refused for the reason it gives, so a new row should break one thing only.
    // The second lacks both "colors" and the stand, and the missing table is what gets reported.
    const Row rows[] = {
        {R"({"pieces": [)", "garage.json: malformed JSON"},
        {R"({"pieces": []})", "garage.json: no table \"colors\""},
        {File("", R"("grey": [0.5, 0.5])"), "garage.json, color grey: \"grey\" is not a list of 4 numbers"},
        {File("", R"("grey": [0.5, 0.5, 2, 1])"), "garage.json, color grey: \"grey\" must be from 0 to 1"},
        {File("{" + shape + R"(, "colour": "grey"})"), top + "unknown field \"colour\""},
        {File(R"({"name": "Top", "shape": "box", "size": [1, 1, 1], "color": "red"})"),
         top + "\"color\" names no entry of \"colors\""},
        {File(R"({"name": "Top", "shape": "cone", "size": [1, 1, 1], "color": "grey"})"),
         top + "\"shape\" is not one of box, cylinder, sphere, plane"},
        {File(R"({"name": "Top", "shape": "box", "size": [1, 0, 1], "color": "grey"})"),
         top + "\"size\" must be from 0.0005 to 1000 metres"},
        {File(R"({"name": "Top", "shape": "box", "color": "grey"})"), top + "no \"size\""},
        {File("{" + shape + R"(, "position": [0, 1e6, 0]})"), top + "\"position\" must be from -1000 to 1000 metres"},
        {File("{" + shape + R"(, "parts": []})"), top + "needs either \"shape\" or \"parts\""},
        {File("{" + shape + R"(, "repeat": [{"count": 0, "step": [1, 0, 0]}]})"),
         top.substr(0, top.size() - 2) + ", repeat 1: \"count\" must be a whole number from 1 to 100"},
        {File("{" + shape + R"(, "checker": true, "repeat": [{"count": 2, "step": [1, 0, 0]}]})"),
         top + "\"checker\" needs two steps in \"repeat\""},
        {File(R"({"shape": "box"})"), "garage.json, piece 1 (Stand), part 1: no \"name\""},
        {R"({"colors": {}, "pieces": [{"name": "RimDisplay", "parts": []}]})",
         "garage.json: no group \"Stand\" (it carries the cars)"},
        {R"({"colors": {}, "pieces": [{"name": "Stand", "parts": []}]})",
         "garage.json: no group \"RimDisplay\" (the rim display)"},
    };
    for (const Row& row : rows) {
        const std::string said = Error(row.text);
        // Only the start is compared, so a message may go on with more detail. A message shorter
        // than the expected text is taken whole and simply differs.
        EXPECT_EQ(said.substr(0, row.says.size()), row.says) << row.text;
    }
}

// A bad showroom file stops the game at start with one line and exit 1, before the store is made.
TEST(Showroom, ABadFileStopsTheGameWithOneLine) {
    struct Row {
        const char* name;
        std::string text;  // empty: no file
        std::string says;
    };
    const Row rows[] = {
        {"missing", "", "cannot be read"},
        {"no-stand", R"({"colors": {}, "pieces": [{"name": "RimDisplay", "parts": []}]})", "no group \"Stand\""},
    };
    TestFiles::TempDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string garage = dir / (std::string(row.name) + ".json");
        // An empty text becomes nullopt, which stands for no file at all; this table therefore
        // can't describe a file that exists but is empty.
        const std::optional<std::string> text = row.text.empty() ? std::nullopt : std::optional<std::string>(row.text);
        const std::string said = BadFiles::ExpectRefused(dir, row.name, {{ShowroomVariable, garage, text}});
        // rfind with position 0 can match only at the very start, so this checks that the line
        // begins with the program's name and the file's path.
        EXPECT_EQ(said.rfind("parking: " + garage + ": ", 0), 0u) << said;
        EXPECT_NE(said.find(row.says), std::string::npos) << said;
    }
}

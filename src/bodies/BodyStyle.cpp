/*
 * Reads car body styles from JSON into checked BodyStyle values. ReadBodyStyles bounds the list,
 * passes each entry to ReadBodyStyle and looks its name up among the styles already taken.
 * ReadBodyStyle first holds each field to its own span, then tests the fields against one another,
 * which no single span can express. Only the name of a hand-made model is taken here; the model
 * pointer stays null.
 */
#include "bodies/BodyStyle.h"

#include <algorithm>
#include <cstdio>

namespace Bodies {

using Engine::AssetPlace;
using Engine::AssetSpan;
using nlohmann::json;

namespace {

// Each span's words repeat its two bounds, so a changed bound needs its text changed with it.
constexpr AssetSpan Run{0, 0.6, "from 0 to 0.6 of the length"};
constexpr AssetSpan Height{0.1, 1, "from 0.1 to 1 of the height"};
constexpr AssetSpan Depth{0, 0.6, "from 0 to 0.6 of the height"};
constexpr AssetSpan Width{0.5, 1, "from 0.5 to 1 of the width"};
constexpr AssetSpan Flare{0, 0.12, "from 0 to 0.12 m"};
constexpr AssetSpan Wing{0, 0.4, "from 0 to 0.4 m"};
// The deck and the roof keep at least this share of the length, so no two knots of the side
// profile meet.
constexpr float LeastDeck = 0.04f;
// A style table longer than any garage needs is a slip, not content.
constexpr std::size_t MaxStyles = 64;

// A model's name stays inside the game's data: a relative path of plain characters, no way up.
bool IsShippedModelName(const std::string& name) {
    // The length test comes first: it keeps front() off an empty name and the subtraction below
    // from wrapping under zero. The shortest name let through is like "a.obj".
    if (name.size() > 120 || name.size() < 5 || name.front() == '/' || name.find("..") != std::string::npos) return false;
    if (name.compare(name.size() - 4, 4, ".obj") != 0) return false;
    // Backslash, colon and space are not in the set, so a drive letter or a backslashed path is
    // refused as well.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.' || c == '/';
    });
}

std::string Share(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

}  // namespace

BodyStyle ReadBodyStyle(const json& entry, const AssetPlace& where) {
    if (!entry.is_object()) where.Fail("is not an object");
    BodyStyle s;
    s.name = Engine::AssetText(where, entry, "style", "");
    if (s.name.empty()) where.Fail("no \"style\" name");
    // From here on a fault names the style as well as the entry, cut to 40 characters to keep the
    // line short.
    const AssetPlace at = where.In("style \"" + s.name.substr(0, 40) + "\"");
    // Each number is read with its span and the field's present value, which is still the struct's
    // default.
    s.bonnet = Engine::AssetNumber(at, entry, "bonnet", Run, s.bonnet);
    s.windscreen = Engine::AssetNumber(at, entry, "windscreen", Run, s.windscreen);
    s.roof = Engine::AssetNumber(at, entry, "roof", Run, s.roof);
    s.rearScreen = Engine::AssetNumber(at, entry, "rearScreen", Run, s.rearScreen);
    s.belt = Engine::AssetNumber(at, entry, "belt", Height, s.belt);
    s.nose = Engine::AssetNumber(at, entry, "nose", Height, s.nose);
    s.tail = Engine::AssetNumber(at, entry, "tail", Height, s.tail);
    s.bedDepth = Engine::AssetNumber(at, entry, "bedDepth", Depth, s.bedDepth);
    s.tumblehome = Engine::AssetNumber(at, entry, "tumblehome", Width, s.tumblehome);
    s.noseWidth = Engine::AssetNumber(at, entry, "noseWidth", Width, s.noseWidth);
    s.tailWidth = Engine::AssetNumber(at, entry, "tailWidth", Width, s.tailWidth);
    s.archFlare = Engine::AssetNumber(at, entry, "archFlare", Flare, s.archFlare);
    s.spoiler = Engine::AssetNumber(at, entry, "spoiler", Wing, s.spoiler);
    // The file says "open" where the struct keeps the opposite.
    s.hasRoof = !Engine::AssetFlag(at, entry, "open");
    s.obj = Engine::AssetText(at, entry, "obj", "");
    if (!s.obj.empty() && !IsShippedModelName(s.obj))
        at.Fail("\"obj\" must name an .obj file inside the body file's folder (letters, digits, - _ . /; no ..)");

    const std::string deck = Engine::AssetText(at, entry, "deck", "boot");
    if (deck == "boot") s.deck = Deck::Boot;
    else if (deck == "hatch") s.deck = Deck::Hatch;
    else if (deck == "bed") s.deck = Deck::Bed;
    else at.Fail("\"deck\" must be \"boot\", \"hatch\" or \"bed\"");

    // The side profile runs nose, windscreen, roof, rear screen, deck: parts that overrun the
    // length would fold it back over itself.
    if (s.DeckRun() < LeastDeck)
        at.Fail("the profile crosses itself: \"bonnet\" + \"windscreen\" + \"roof\" + \"rearScreen\" is " +
                Share(1 - s.DeckRun()) + ", over " + Share(1 - LeastDeck) + " of the length");
    // The deck test bounds the sum alone: bonnet 0.5, windscreen 0.2, roof 0.01 and rearScreen 0.2
    // leave a deck of 0.09 and pass it, yet the roof's two ends would all but meet. An open car is
    // held to this too, as its roof run is the cockpit's.
    if (s.roof < LeastDeck) at.Fail("\"roof\" must be at least " + Share(LeastDeck) + " of the length");
    // Level is allowed: a nose or tail exactly at the belt passes.
    if (s.nose > s.belt || s.tail > s.belt)
        at.Fail("the profile crosses itself: \"nose\" and \"tail\" must not stand over \"belt\"");
    // Other bodies have no sunken floor, so their bedDepth is not compared. With the default belt
    // of 0.56 the depth must stay below 0.51.
    if (s.deck == Deck::Bed || !s.hasRoof) {
        if (s.bedDepth >= s.belt - 0.05f) at.Fail("\"bedDepth\" must leave a floor above the underside");
    }
    return s;
}

std::vector<BodyStyle> ReadBodyStyles(const json& file, const AssetPlace& where) {
    if (!file.is_object()) where.Fail("is not an object");
    const json& list = Engine::AssetList(where, file, "bodies");
    if (list.empty()) where.Fail("\"bodies\" lists no style");
    if (list.size() > MaxStyles) where.Fail("\"bodies\" lists more than " + std::to_string(MaxStyles) + " styles");
    std::vector<BodyStyle> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        BodyStyle s = ReadBodyStyle(list[i], where.In("body " + std::to_string(i + 1)));
        // Looked up before the style is added, or it would find itself. The fault lands on the
        // later of the two entries.
        if (FindStyle(out, s.name)) where.In("body " + std::to_string(i + 1)).Fail("style \"" + s.name + "\" is named twice");
        out.push_back(std::move(s));
    }
    return out;
}

// The pointer leads into the caller's vector and dies when that vector grows or goes away.
const BodyStyle* FindStyle(const std::vector<BodyStyle>& styles, const std::string& name) {
    auto it = std::find_if(styles.begin(), styles.end(), [&](const BodyStyle& s) { return s.name == name; });
    return it == styles.end() ? nullptr : &*it;
}

}  // namespace Bodies

// Rating, links, the online counter and the paint picker.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GarageFixture.h"
#include "garage/ColorPicker.h"
#include "garage/LinkButton.h"
#include "garage/OnlineRandomizer.h"
#include "garage/RateButton.h"
#include "garage/RatePopUp.h"
#include "garage/Star.h"
#include "platform/engine/Platform.h"
#include "platform/engine/UiText.h"

using namespace Engine;
using namespace Ravelo::Menu;

// For a range of 5 to 7 the label must show each of the three counts at some point and nothing
// else, because the sets are compared for equality. The same comparison pins the reversed row, 9
// and 4, to the single text with 9.
TEST(OnlineRandomizer, DrawsWithinBothBoundsOnEveryEnabling) {
    struct Row {
        int min, max;
        std::set<std::string> expected;
    };
    const std::vector<Row> rows{
        {100, 100, {"100 players online"}},
        {5, 7, {"5 players online", "6 players online", "7 players online"}},
        {9, 4, {"9 players online"}},  // bounds the wrong way round show the minimum
    };
    for (const auto& row : rows) {
        Harness h;
        Ref<OnlineRandomizer> online;
        Ref<UiText> label;
        h.Build([&](Scene& s) {
            auto& o = s.CreateObject("Online");
            label = o.Add<UiText>();
            auto& r = o.Add<OnlineRandomizer>();
            r._minimumOnline = row.min;
            r._maximumOnline = row.max;
            r._onlineTemplate = "{0} players online";
            r._onlineText = label;
            online = r;
        });
        std::set<std::string> seen;
        // Each Hide and Show disables and enables the component again, which draws a new count.
        // The first pass reads the count drawn while the scene was built. With three possible
        // texts, 300 passes make missing one of them practically impossible if the draws are even.
        for (int i = 0; i < 300; ++i) {
            seen.insert(label->text);
            online->Owner().Hide();
            online->Owner().Show();
        }
        EXPECT_EQ(seen, row.expected) << row.min << ".." << row.max;
    }
}

struct Painting : ::testing::Test {
    Harness h;
    GarageTest::Garage g;
    Ref<ColorPicker> picker;
    // Nine colours, so ids 0 to 8 are inside the palette and 9 is the first one outside it.
    const std::vector<Color> palette{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1},
                                     {0, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}};

    void Start(bool withCars) {
        h.Build([&](Scene& s) {
            if (withCars) g.Build(s, 3);
            auto& p = s.CreateObject("Palette").Add<ColorPicker>();
            p.Colors = palette;
            picker = p;
        });
    }
    // Finds the car through the tag that CarTemplate sets and reads the colour from its paint
    // holder. The pointer is not checked, so call this only while a tagged car exists.
    Color ShownPaint() {
        auto* car = h.scene().FindByTag("Player");
        return car->Get<Kit::PaintHolder>()->paint->mainColor;
    }
};

TEST_F(Painting, StoresTheIdForTheKitsCarAndPaintsTheTaggedCar) {
    Start(true);
    g.selection->SetCarIndex(2, true);
    // The number in the key comes from this preference, so 2 here makes the colour land under
    // "CarColor2".
    h.prefs().WriteInt("CarID", 2);
    picker->SetColor(3);
    EXPECT_EQ(h.prefs().ReadInt("CarColor2", -1), 3);
    EXPECT_EQ(ShownPaint(), palette[3]);
}

TEST_F(Painting, AnIdOutsideThePaletteOrNoCarStoresAndSkipsThePaint) {
    Start(true);
    const Color before = ShownPaint();
    // The id is stored even though it has no palette entry. Only the painting step is skipped, so
    // the car keeps the colour read before the call.
    picker->SetColor(9);
    EXPECT_EQ(h.prefs().ReadInt("CarColor0", -1), 9);
    EXPECT_EQ(ShownPaint(), before);

    // With the tag gone from each car the picker finds nothing to paint, yet it must still store
    // the id. ShownPaint cannot be used from here on, as it needs a tagged car.
    for (auto& car : g.selection->Cars) car->Owner().SetTag("Untagged");
    picker->SetColor(4);
    EXPECT_EQ(h.prefs().ReadInt("CarColor0", -1), 4);
}

TEST(Rating, TheLastStarTappedIsTheRatingAndClosingShowsTheMainButton) {
    Harness h;
    Ref<RateButton> rate;
    std::vector<Ref<Star>> stars;
    Ref<SceneObject> popup, mainButton;
    h.Build([&](Scene& s) {
        auto& main = s.CreateObject("GarageMainButton");
        // Hidden beforehand, so that finding it shown at the end can only come from the popup
        // closing.
        main.Hide();
        mainButton = main;
        auto& p = s.CreateObject("RatePopUp");
        p.Add<RatePopUp>().GarageMainButton = main;
        popup = p;
        for (int i = 1; i <= 5; ++i) {
            auto& o = s.CreateObject("Star" + std::to_string(i), &p);
            o.Add<UiImage>();
            auto& star = o.Add<Star>();
            star._defaultStar = "star-empty";
            star._activeStar = "star";
            // Star numbers run from 1 while the vector counts from 0, so stars[3] sends 4 and
            // stars[1] sends 2. The later number replaces the earlier one, which leaves a rating
            // of 2.
            star._starNumber = i;
            stars.emplace_back(star);
        }
        rate = s.CreateObject("RateButton", &p).Add<RateButton>();
    });
    h.Frames(1);
    EXPECT_EQ(stars[0]->Owner().Get<UiImage>()->sprite, "star-empty");
    stars[3]->SendNumber();
    stars[1]->SendNumber();
    EXPECT_EQ(rate->Stars(), 2);
    stars[1]->SetActiveState();
    EXPECT_EQ(stars[1]->Owner().Get<UiImage>()->sprite, "star");

    popup->Hide();
    EXPECT_TRUE(mainButton->IsShown());
}

// The popup's stars light up to the rating tapped and the tapped star hands its number on; a star
// that is gone is passed over.
TEST(Rating, ChoosingARatingLightsTheStarsUpToItAndHandsItOn) {
    Harness h;
    Ref<RatePopUp> popup;
    Ref<RateButton> rate;
    h.Build([&](Scene& s) {
        auto& p = s.CreateObject("RatePopUp");
        popup = p.Add<RatePopUp>();
        for (int i = 1; i <= 5; ++i) {
            auto& o = s.CreateObject("Star" + std::to_string(i), &p);
            o.Add<UiImage>();
            auto& star = o.Add<Star>();
            star._defaultStar = "star-empty";
            star._activeStar = "star";
            star._starNumber = i;
            // The popup works on this list in ascending order of star number, so a rating of 4
            // lights entries 0 to 3.
            popup->_ratingStars.emplace_back(star);
        }
        rate = s.CreateObject("RateButton", &p).Add<RateButton>();
    });
    h.Frames(1);
    // Draws the row as one character per star: '*' lit, '.' empty, '-' destroyed. The check for a
    // destroyed star comes first because the sprite can only be read through a living one.
    auto looks = [&] {
        std::string out;
        for (auto& star : popup->_ratingStars) out += !star ? '-' : star->Owner().Get<UiImage>()->sprite == "star" ? '*' : '.';
        return out;
    };
    EXPECT_EQ(looks(), ".....");
    popup->ChooseRating(4);
    EXPECT_EQ(looks(), "****.");
    EXPECT_EQ(rate->Stars(), 4);
    // Going down from 4 to 2 must also put the third and fourth stars back to the empty sprite,
    // not just light the first two.
    popup->ChooseRating(2);
    EXPECT_EQ(looks(), "**...");
    EXPECT_EQ(rate->Stars(), 2);

    // After the destruction and one more frame the popup's list still has five entries, but the
    // last reference is empty. ChooseRating(5) then lights the four that remain and leaves the
    // rating at 2.
    h.scene().Destroy(popup->_ratingStars[4]->Owner());
    h.Frames(1);
    popup->ChooseRating(5);
    EXPECT_EQ(looks(), "****-");
    EXPECT_EQ(rate->Stars(), 2) << "the star of that rating is gone, so no rating is handed on";
}

TEST(Rating, ALaunchCountOtherThanZeroHidesThePopUp) {
    for (int count : {0, 2}) {
        Harness h;
        // The key must match, letter for letter, the one the popup reads. It is written before the
        // build because the popup's visibility is checked straight afterwards, without running a
        // frame.
        h.prefs().WriteInt("countlounch", count);
        Ref<SceneObject> popup;
        h.Build([&](Scene& s) {
            auto& p = s.CreateObject("RatePopUp");
            p.Add<RatePopUp>();
            popup = p;
        });
        EXPECT_EQ(popup->IsShown(), count == 0) << count;
    }
}

TEST(LinkButton, OpensItsLinkOrThisGamesStorePage) {
    Harness h;
    // The rate page address is made from this identifier, so it has to be set before OpenRatePage
    // is called.
    Platform::SetAppIdentifier("com.example.parking");
    Ref<LinkButton> link;
    h.Build([&](Scene& s) {
        auto& l = s.CreateObject("Link").Add<LinkButton>();
        l._link = "https://example.com/more-games";
        link = l;
    });
    link->OpenRatePage();
    link->Open();
    EXPECT_EQ(Platform::OpenedAddresses(),
              (std::vector<std::string>{"market://details?id=com.example.parking", "https://example.com/more-games"}));
}

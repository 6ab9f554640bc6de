// Buying a car: the dollar dialogue over the channels, the wallet and its window, and the
// rewarded path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GarageFixture.h"
#include "garage/BuyCarButton.h"
#include "garage/CurrencyEvents.h"
#include "garage/DollarWallet.h"
#include "garage/MenuUIEvents.h"
#include "garage/PurchaseWindow.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"

using namespace Engine;
using namespace Ravelo::Menu;

namespace {

// Answers the dialogue as told and records the prices it was asked for.
struct Answers {
    // The arguments are, in order, the answer to the question, the wallet's answer, and whether a
    // payment is followed by the success event.
    Answers(bool c, bool p, bool s) : confirm(c), pay(p), raiseSuccess(s) {}
    bool confirm = true;
    bool pay = true;
    bool raiseSuccess = false;
    std::vector<int> confirmPrices, buyPrices;
    // Calls back before returning, so the whole dialogue has run by the time Tap() returns and the
    // tests can check the outcome at once.
    void Confirm(int price, MenuUIEvents::PurchaseCallback cb) {
        confirmPrices.push_back(price);
        cb(confirm);
    }
    void Pay(int price, CurrencyEvents::BuyCallback cb) {
        buyPrices.push_back(price);
        cb(pay);
        // Sent after the callback, and only for a payment that went through. The callback reports
        // the result to the button, while this event is what makes the car owned.
        if (pay && raiseSuccess) CurrencyEvents::SendDollarsSuccesfull();
    }
};

// The listeners capture this, so a Shop must stay where it is once built.
struct Shop : GarageTest::Garage {
    Ref<BuyCarButton> buy;
    int succeeded = 0, failed = 0;

    void Build(Scene& s, int cars) {
        // The garage comes first because the buy button needs the selection it creates.
        GarageTest::Garage::Build(s, cars);
        auto& o = s.CreateObject("BuyButton");
        o.Add<UiButton>();
        auto& b = o.Add<BuyCarButton>();
        b._carSelection = selection;
        b._purchaseSuccessful.AddListener([this] { ++succeeded; });
        b._purchaseFailed.AddListener([this] { ++failed; });
        buy = b;
    }
    void Tap() { buy->Owner().Get<UiButton>()->Click(); }
};

// Lists the keys that exist, whatever their values, and leaves out car 0, so an empty list means
// that no other car has been bought.
std::vector<std::string> OwnedKeys(PreferenceStore& p) {
    std::vector<std::string> out;
    for (auto& e : p.Entries())
        if (e.key.rfind("BoughtCar", 0) == 0 && e.key != "BoughtCar0") out.push_back(e.key);
    return out;
}

}  // namespace

// With no subscriber on the confirmation channel, the question gets no reply. That is neither a
// success nor a failure, so both counters stay at zero.
TEST(BuyButton, ATapNobodyAnswersDoesNothing) {
    Harness h;
    Shop shop;
    h.Build([&](Scene& s) { shop.Build(s, 4); });
    shop.selection->SelectRight();
    shop.Tap();
    EXPECT_TRUE(OwnedKeys(h.prefs()).empty());
    EXPECT_EQ(shop.succeeded + shop.failed, 0);
}

TEST(BuyButton, TheDollarDialogueStepByStep) {
    struct Row {
        const char* name;
        bool confirm, pay, raiseSuccess;
        int succeeded, failed;
        bool owned;
    };
    // The cancelled row would pay and grant if it got that far, which shows that a "no" stops the
    // dialogue before the wallet is asked. It counts as neither success nor failure. The third row
    // shows that payment alone raises the success listener but leaves the car unowned.
    const std::vector<Row> rows{
        {"cancelled", false, true, true, 0, 0, false},
        {"refused by the wallet", true, false, false, 0, 1, false},
        {"paid, nothing grants", true, true, false, 1, 0, false},
        {"paid and granted", true, true, true, 1, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Harness h;
        Shop shop;
        Answers answers(row.confirm, row.pay, row.raiseSuccess);
        MenuUIEvents::OnPurchaseConfirmation.Subscribe<&Answers::Confirm>(&answers);
        CurrencyEvents::BuyOperation.Subscribe<&Answers::Pay>(&answers);
        h.Build([&](Scene& s) { shop.Build(s, 4); });
        h.Frames(1);
        // Car 2 costs 3000 in this garage and is not owned, so the play button must be hidden
        // before the tap.
        shop.selection->SetCarIndex(2, true);
        ASSERT_FALSE(shop.play->IsShown());

        shop.Tap();
        EXPECT_EQ(answers.confirmPrices, std::vector<int>{3000});
        // The wallet is asked once and for the same price as the question, or not at all when the
        // answer was no.
        EXPECT_EQ(answers.buyPrices, row.confirm ? std::vector<int>{3000} : std::vector<int>{});
        EXPECT_EQ(shop.succeeded, row.succeeded);
        EXPECT_EQ(shop.failed, row.failed);
        EXPECT_EQ(OwnedKeys(h.prefs()), row.owned ? std::vector<std::string>{"BoughtCar2"} : std::vector<std::string>{});
        EXPECT_EQ(shop.play->IsShown(), row.owned);
        EXPECT_EQ(shop.Unlocked(), row.owned);
        // The channels outlast this pass of the loop but answers does not, so both handlers must
        // go before the next row.
        MenuUIEvents::OnPurchaseConfirmation.Unsubscribe<&Answers::Confirm>(&answers);
        CurrencyEvents::BuyOperation.Unsubscribe<&Answers::Pay>(&answers);
    }
}

TEST(BuyButton, TheSuccessEventBuysNothingWhileTheButtonIsDisabled) {
    Harness h;
    Shop shop;
    h.Build([&](Scene& s) { shop.Build(s, 4); });
    shop.selection->SelectRight();
    // A disabled button must not react to the success event, and enabling it must bring the
    // reaction back. The second send then grants car 1, the one shown, without a tap or a payment
    // before it.
    shop.buy->SetEnabled(false);
    CurrencyEvents::SendDollarsSuccesfull();
    EXPECT_TRUE(OwnedKeys(h.prefs()).empty());
    shop.buy->SetEnabled(true);
    CurrencyEvents::SendDollarsSuccesfull();
    EXPECT_EQ(OwnedKeys(h.prefs()), std::vector<std::string>{"BoughtCar1"});
}

TEST(BuyButton, ThePriceAndTheCarAreThoseShownAtConfirmation) {
    Harness h;
    Shop shop;
    MenuUIEvents::PurchaseCallback held;
    // Keeps the callback instead of answering, like a dialogue left open, so the test can change
    // the selection before it replies.
    struct Holder {
        MenuUIEvents::PurchaseCallback* into;
        void Keep(int, MenuUIEvents::PurchaseCallback cb) { *into = cb; }
    } holder{&held};
    Answers wallet(true, true, true);
    MenuUIEvents::OnPurchaseConfirmation.Subscribe<&Holder::Keep>(&holder);
    CurrencyEvents::BuyOperation.Subscribe<&Answers::Pay>(&wallet);
    h.Build([&](Scene& s) { shop.Build(s, 4); });
    shop.selection->SetCarIndex(1, true);
    shop.Tap();
    shop.selection->SetCarIndex(3, true);  // the player steps on before confirming
    held(true);
    // The question was asked for car 1, yet the charge is car 3's 4000 and car 3 becomes owned.
    // Both are read when the answer arrives, not when the button is tapped.
    EXPECT_EQ(wallet.buyPrices, std::vector<int>{4000});
    EXPECT_EQ(OwnedKeys(h.prefs()), std::vector<std::string>{"BoughtCar3"});
    MenuUIEvents::OnPurchaseConfirmation.Unsubscribe<&Holder::Keep>(&holder);
    CurrencyEvents::BuyOperation.Unsubscribe<&Answers::Pay>(&wallet);
}

TEST(BuyCarButton, RewardedBuyOwnsTheShownCarEachTimeItIsCalled) {
    Harness h;
    Shop shop;
    int ended = 0;
    struct Count {
        int* n;
        void Hit() { ++*n; }
    } count{&ended};
    MenuUIEvents::OnEndChoosingCar.Subscribe<&Count::Hit>(&count);
    h.Build([&](Scene& s) { shop.Build(s, 5); });
    shop.selection->SetCarIndex(3, true);
    // Cleared so that its absence further down proves that the rewarded purchase does not write
    // the selected index.
    h.prefs().Delete("CarIndex");
    // Building the garage and choosing a car may already have raised the event, so counting starts
    // here.
    ended = 0;

    shop.buy->RewardedBuy();
    EXPECT_EQ(h.prefs().ReadInt("BoughtCar3"), 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(shop.succeeded, 1);
    EXPECT_FALSE(h.prefs().Exists("CarIndex"));
    // A repeat adds no second key but still raises the end of choosing, taking the count from 1 to
    // 2.
    shop.buy->RewardedBuy();
    EXPECT_EQ(OwnedKeys(h.prefs()), std::vector<std::string>{"BoughtCar3"});
    EXPECT_EQ(ended, 2);
    MenuUIEvents::OnEndChoosingCar.Unsubscribe<&Count::Hit>(&count);
}

// The garage's own wallet and confirmation window, end to end.
struct WalletPath : ::testing::Test {
    // Declared first, so it is created before and destroyed after the references into its scene.
    Harness h;
    Shop shop;
    Ref<PurchaseWindow> window;
    Ref<UiText> balance, price, message, hint;
    Ref<UiButton> confirm;

    // The balance is stored before the scene is built, so the wallet starts with it. Ends with car
    // 1 selected, which costs 2000 and is not owned, so every test can go straight to the tap.
    void Start(int dollars) {
        h.prefs().WriteInt("KitDollars", dollars);
        h.Build([&](Scene& s) {
            shop.Build(s, 4);
            auto& w = s.CreateObject("Wallet");
            auto& wallet = w.Add<DollarWallet>();
            balance = s.CreateObject("Balance").Add<UiText>();
            wallet._balanceText = balance;
            auto& win = s.CreateObject("PurchaseWindow");
            auto& pw = win.Add<PurchaseWindow>();
            price = s.CreateObject("Price", &win).Add<UiText>();
            message = s.CreateObject("Message", &win).Add<UiText>();
            pw._priceText = price;
            pw._messageText = message;
            hint = s.CreateObject("Hint", &win).Add<UiText>();
            pw._hintText = hint;
            auto& c = s.CreateObject("Confirm", &win);
            c.Add<UiImage>();
            confirm = c.Add<UiButton>();
            pw._confirmButton = confirm;
            window = pw;
        });
        h.Frames(1);
        shop.selection->SetCarIndex(1, true);
    }
};

TEST_F(WalletPath, EnoughDollarsBuyTheCarAndCloseTheWindow) {
    Start(5000);
    EXPECT_EQ(balance->text, "$ 5000");
    EXPECT_FALSE(window->Owner().IsShown());
    shop.Tap();
    ASSERT_TRUE(window->Owner().IsShown());
    EXPECT_EQ(price->text, "Buy this car for $ 2000?");
    window->Confirm();
    // 5000 less the price of 2000. The stored balance, the label and the ownership must all change
    // with the one confirm.
    EXPECT_EQ(h.prefs().ReadInt("KitDollars"), 3000);
    EXPECT_EQ(balance->text, "$ 3000");
    EXPECT_EQ(h.prefs().ReadInt("BoughtCar1"), 1);
    EXPECT_TRUE(shop.play->IsShown());
    EXPECT_EQ(shop.succeeded, 1);
    EXPECT_FALSE(window->Owner().IsShown());
}

TEST_F(WalletPath, TooFewDollarsOpenNoWindowAndBuyNothing) {
    // One dollar short of the price, so this also tests the boundary.
    Start(1999);
    shop.Tap();
    EXPECT_FALSE(window->Owner().IsShown());
    EXPECT_EQ(h.prefs().ReadInt("KitDollars"), 1999);
    EXPECT_FALSE(h.prefs().Exists("BoughtCar1"));
    EXPECT_EQ(shop.succeeded + shop.failed, 0) << "the question was answered no";
}

TEST_F(WalletPath, ABalanceThatFellSinceTheQuestionLeavesEverythingAndTheWindowSaysSo) {
    Start(5000);
    shop.Tap();
    ASSERT_TRUE(window->Owner().IsShown());
    // Written straight to the store while the window is open, after the first check has passed.
    // The wallet must look at the stored balance again when it is asked to pay, or it would go by
    // the old 5000.
    h.prefs().WriteInt("KitDollars", 1999);
    window->Confirm();
    EXPECT_EQ(h.prefs().ReadInt("KitDollars"), 1999);
    EXPECT_FALSE(h.prefs().Exists("BoughtCar1"));
    EXPECT_EQ(shop.failed, 1);
    // Unlike a paid purchase, a refused one leaves the window open, so that the player can read
    // why.
    EXPECT_TRUE(window->Owner().IsShown());
    EXPECT_EQ(message->text, "Not enough dollars");
    EXPECT_EQ(hint->text, "Dollars are earned in the career");
    EXPECT_FALSE(confirm->interactable) << "a second confirm cannot succeed";
    window->Cancel();
    EXPECT_FALSE(window->Owner().IsShown());
    EXPECT_FALSE(shop.play->IsShown());
    // The next question starts clean, with confirm back.
    h.prefs().WriteInt("KitDollars", 5000);
    shop.Tap();
    EXPECT_TRUE(confirm->interactable);
    EXPECT_EQ(message->text, "");
    EXPECT_EQ(hint->text, "");
}

TEST_F(WalletPath, CancelAnswersFalseAndTakesNothing) {
    Start(5000);
    shop.Tap();
    window->Cancel();
    EXPECT_EQ(h.prefs().ReadInt("KitDollars"), 5000);
    EXPECT_EQ(shop.succeeded + shop.failed, 0);
    EXPECT_FALSE(window->Owner().IsShown());
    // Cancel has already answered and dropped the question. If it were still held, this would buy
    // the car and leave 3000.
    window->Confirm();  // nothing pending any more
    EXPECT_EQ(h.prefs().ReadInt("KitDollars"), 5000);
}

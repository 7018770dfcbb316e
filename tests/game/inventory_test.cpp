// The bag, the slot inventory and the prize wheel: the saved lists under concurrent writers,
// slot-by-slot refreshes, refused moves that must lose nothing, where the wheel stops and what
// it pays.
#include "ads/CountingAds.h"
#include "inventory/BagScreens.h"
#include "core/GameManager.h"
#include "economy/EconomySystemManager.h"
#include "inventory/BagSystem.h"
#include "inventory/InventorySystem.h"
#include "inventory/RewardWheel.h"
#include "inventory/SavedBag.h"
#include "platform/engine/ui/Ui.h"
#include "spine_fixture.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace game;
using engine::GameObject;

namespace {

// Checks item storage and prizes by driving components in a booted game and comparing the saved
// record, the widgets and the coin balance. BagFixture writes a saved bag first and then makes
// components, since each reads its own working copy when it is made. InventoryFixture adds a
// screen with both slot grids, and WheelFixture opens the rewards popup and finds the wheel in it.
// The bag tests turn on working copies going stale: a writer may change only the entries it
// touched, so several can save in any order.
std::string BagJson(std::initializer_list<const char*> names) {
    Root r;
    for (const char* n : names) r.BagItems.push_back({n});
    return engine::ToJsonText(r);
}

// Reads the stored bag anew each time, so it shows what was saved and not what some component
// holds in its BagData.
std::vector<std::string> SavedBagNames(engine::Engine& eng) {
    std::vector<std::string> out;
    for (auto& b : savedbag::ReadBag(eng, "").BagItems) out.push_back(b.Name);
    return out;
}

struct BagFixture : spine_test::BootedGame {
    // Made by the first MakeBag and shared by later ones; InventoryFixture::Open puts its own
    // canvas here instead.
    GameObject* canvas = nullptr;

    // Changes the live record and saves it, so both agree. Components that already exist keep
    // their old working copy until they decode the bag again.
    void SetSavedBag(const std::string& json) {
        GameManager::instance->playerPrefData->BagData = json;
        GameManager::instance->SaveData();
    }
    // A bag grid of `slots` slots on its own object named `name`.
    InGameInventorySystem& MakeBag(const std::string& name, int slots) {
        auto& w = eng->world();
        InGameInventorySystem* bag = nullptr;
        w.Construct([&] {
            if (!canvas) canvas = &engine::ui::MakeCanvas(w, "TestCanvas");
            GameObject& area =
                engine::ui::Element(*canvas, name + "Area", engine::ui::RectSpec::Fill());
            // The object's name matters beyond lookup: AddItem stores it as the item's name, so a
            // bag made as "Coupon" adds a "Coupon".
            bag = &w.CreateObject(name).AddComponent<InGameInventorySystem>();
            bag->TotalSlots = slots;
            bag->InventorySlotPrefab = content::kBagSlot;
            bag->SlotItemPrefab = content::kBagItem;
            // With 0 slots there is no area and nothing to draw; such a bag serves only as another
            // writer to the saved list.
            bag->InventorySlotsArea = engine::Handle<GameObject>(slots > 0 ? &area : nullptr);
        });
        return *bag;
    }
};

}  // namespace

TEST(Bag, FreshGameStoresTheDefaultBag) {
    BagFixture f;
    f.SetSavedBag("");
    f.MakeBag("Shown", 4);
    EXPECT_EQ(SavedBagNames(*f.eng), (std::vector<std::string>{"", "", "", ""}));
    // Looks at the record itself, apart from the names that ReadBag returns for it.
    EXPECT_FALSE(GameManager::instance->playerPrefData->BagData.empty());
}

TEST(Bag, ShowsEachEntryInItsOwnSlotAndRefreshesSlotBySlot) {
    BagFixture f;
    f.SetSavedBag(BagJson({"", "Keys", "Wallet"}));
    auto& shown = f.MakeBag("Shown", 3);
    spine_test::Advance(*f.eng, 0.05f);
    EXPECT_EQ(shown.ShownIn(0), "");
    EXPECT_EQ(shown.ShownIn(1), "Keys");
    EXPECT_EQ(shown.ShownIn(2), "Wallet");
    // A new item in the first entry shows at once, though later slots already hold widgets.
    auto& coupon = f.MakeBag("Coupon", 0);
    coupon.AddItem();
    // No frame runs between the add and this check, so the grid on show has to refresh within
    // AddItem, even though another component made the change.
    EXPECT_EQ(shown.ShownIn(0), "Coupon");
    EXPECT_EQ(shown.ShownIn(1), "Keys");
    EXPECT_EQ(SavedBagNames(*f.eng), (std::vector<std::string>{"Coupon", "Keys", "Wallet"}));
    // Refreshing again keeps the widgets that already show their entry.
    GameObject* keys = shown.ItemSlots[1]->child(0);
    shown.Refresh();
    // The same pointer means the widget was kept, not destroyed and built again with the same
    // name.
    EXPECT_EQ(shown.ItemSlots[1]->child(0), keys);
}

TEST(Bag, WritersMergeIntoTheSavedBagInsteadOfOverwritingIt) {
    BagFixture f;
    f.SetSavedBag(BagJson({"", "", "", ""}));
    auto& a = f.MakeBag("Wallet", 0);
    auto& b = f.MakeBag("Parcel", 0);
    auto& panel = f.MakeBag("Panel", 0);  // read the bag before both adds
    a.AddItem();
    // This writer's copy still has entry 0 empty, but Wallet is there by now. It has to look for
    // room in the saved bag, which gives entry 1.
    b.AddItem();
    EXPECT_EQ(SavedBagNames(*f.eng), (std::vector<std::string>{"Wallet", "Parcel", "", ""}));
    // A working copy read before those adds writes only the entry it changed.
    panel.BagData.BagItems[3].Name = "Keys";
    // The working copy still holds four names from before the adds. Saved whole, it would blank
    // Wallet and Parcel; only entry 3 differs from what was read, so only that one is written.
    panel.EncodeBagToJson();
    EXPECT_EQ(SavedBagNames(*f.eng), (std::vector<std::string>{"Wallet", "Parcel", "", "Keys"}));
    // Taking out writes only that entry too.
    a.RemoveItem(1);
    a.RemoveItem(9);  // outside the bag: nothing
    EXPECT_EQ(SavedBagNames(*f.eng), (std::vector<std::string>{"Wallet", "", "", "Keys"}));
}

TEST(Bag, AFullBagTakesNothingAndSaysSo) {
    BagFixture f;
    f.SetSavedBag(BagJson({"Keys", "Wallet"}));
    auto& coupon = f.MakeBag("Coupon", 0);
    int added = 0;
    // The event stands for a successful add, so listeners must not hear of a refused one.
    coupon.OnAddedToBag.AddListener([&] { ++added; });
    coupon.AddItem();
    EXPECT_EQ(SavedBagNames(*f.eng), (std::vector<std::string>{"Keys", "Wallet"}));
    EXPECT_EQ(added, 0);
    EXPECT_EQ(UIManager::instance->shownMessage(), std::string(BagPanelBase::kBagFullText));
}

// ---------------------------------------------------------------- slot inventory

namespace {

struct InventoryFixture : BagFixture {
    InventorySystem* inv = nullptr;

    void Open(const std::string& inventoryJson, const std::string& bagJson) {
        // Set ahead of SetSavedBag, whose SaveData then stores both lists together.
        GameManager::instance->playerPrefData->InventoryData = inventoryJson;
        SetSavedBag(bagJson);
        auto& w = eng->world();
        w.Construct([&] {
            canvas = &engine::ui::MakeCanvas(w, "InvCanvas");
            GameObject& items = engine::ui::Element(*canvas, "Items", engine::ui::RectSpec::Fill());
            GameObject& bag = engine::ui::Element(*canvas, "BagGrid", engine::ui::RectSpec::Fill());
            inv = &canvas->AddComponent<InventorySystem>();
            // Gives slots 0 to 5, more than the saved lists in these tests have entries. That
            // leaves slots on screen with no entry behind them.
            inv->TotalSlots = 6;
            inv->ItemSlotArea = engine::Handle<GameObject>(&items);
            inv->BagSlotArea = engine::Handle<GameObject>(&bag);
            inv->InventorySlotPrefab = content::kInventorySlot;
            inv->InventoryItemPrefab = content::kInventoryItem;
            inv->SlotItemPrefab = content::kInventoryItem;
        });
        // The slots are there to be looked up only after some frames have run.
        spine_test::Advance(*eng, 0.05f);
    }
    // An item is the first child of its slot. Null means either no such slot or an empty one.
    GameObject* ItemIn(SlotType t, int pos) {
        GameObject* slot = inv->SlotAt(t, pos);
        return slot && slot->childCount() > 0 ? slot->child(0) : nullptr;
    }
    // The slot must exist: unlike ItemIn, this does not check for a missing one.
    Drop& DropOf(SlotType t, int pos) { return *inv->SlotAt(t, pos)->GetComponent<Drop>(); }
    std::vector<std::string> SavedInventory() {
        std::vector<std::string> out;
        for (auto& e : savedbag::ReadInventory(*eng, "").Inventory) out.push_back(e.Name);
        return out;
    }
};

}  // namespace

TEST(SlotInventory, MovesSaveBothListsAndRefusedDropsLoseNothing) {
    InventoryFixture f;
    f.Open(R"({"Inventory":[{"Name":"Torch"},{"Name":""},{"Name":"Keys"}]})",
           BagJson({"", "Wallet", "", ""}));
    // The same widget is dropped again and again below, so a refused drop must leave it intact and
    // in place.
    GameObject* keys = f.ItemIn(SlotType::Inventory, 2);
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->name(), "Keys");
    EXPECT_TRUE(f.DropOf(SlotType::Bag, 1).filled);

    // Onto a taken bag slot: refused.
    f.DropOf(SlotType::Bag, 1).Receive(*keys);
    EXPECT_EQ(f.SavedInventory()[2], "Keys");
    EXPECT_EQ(SavedBagNames(*f.eng)[1], "Wallet");

    // Onto a bag slot past the saved bag's end: refused before the source is cleared.
    f.SetSavedBag(BagJson({"", "Wallet"}));
    // Reloads the working copy from the shortened bag. The screen keeps its slots, so slot 3 can
    // still take a drop although the bag now ends at entry 1.
    f.inv->DecodeBagToJson();
    f.DropOf(SlotType::Bag, 3).Receive(*keys);
    // Clearing the source first would lose the item here: it would be gone from the inventory and
    // have no bag entry to go to.
    EXPECT_EQ(f.SavedInventory()[2], "Keys");
    EXPECT_FALSE(f.DropOf(SlotType::Bag, 3).filled);

    // Inventory slot 2 onto empty bag slot 0: both lists saved, the empty entry stays.
    f.DropOf(SlotType::Bag, 0).Receive(*keys);
    // The source entry is blanked, not erased, so the list keeps its length and the other items
    // keep their slots.
    EXPECT_EQ(f.SavedInventory(), (std::vector<std::string>{"Torch", "", ""}));
    EXPECT_EQ(SavedBagNames(*f.eng), (std::vector<std::string>{"Keys", "Wallet"}));
    EXPECT_EQ(keys->parent(), f.inv->SlotAt(SlotType::Bag, 0));

    // Within the inventory, slot 0 to slot 5 of a 3-entry list: the list grows to 6.
    GameObject* torch = f.ItemIn(SlotType::Inventory, 0);
    ASSERT_TRUE(torch);
    // The inventory grows where the bag refuses: entries 3 and 4 are filled in empty so that Torch
    // lands at index 5.
    f.DropOf(SlotType::Inventory, 5).Receive(*torch);
    EXPECT_EQ(f.SavedInventory(), (std::vector<std::string>{"", "", "", "", "", "Torch"}));
}

TEST(SlotInventory, KeepsItsOwnSavedPlaceApartFromOwnedItems) {
    InventoryFixture f;
    // Set before Open, whose save then stores it along with the two lists.
    GameManager::instance->playerPrefData->OwnedItemsData = R"({"owned":"x"})";
    f.Open(R"({"Inventory":[{"Name":"Keys"}]})", BagJson({"", ""}));
    f.inv->UpdateSlot(SlotType::Inventory, 1, "Torch");
    // Reads the record back from storage, so the check below covers what was written and not just
    // what is in memory.
    GameManager::instance->LoadData();
    EXPECT_EQ(GameManager::instance->playerPrefData->OwnedItemsData, R"({"owned":"x"})");
    EXPECT_EQ(f.SavedInventory(), (std::vector<std::string>{"Keys", "Torch"}));
    // Index 2 is one past a bag of two entries. The call reports the refusal and the saved bag
    // stays as it was.
    EXPECT_FALSE(f.inv->UpdateSlot(SlotType::Bag, 2, "Torch"));
    EXPECT_EQ(SavedBagNames(*f.eng), (std::vector<std::string>{"", ""}));
}

// ---------------------------------------------------------------- wheel

namespace {

struct WheelFixture : spine_test::BootedGame {
    rewardWheel* wheel = nullptr;
    Spinner* spinner = nullptr;
    WheelFixture() {
        // The popup has to be opened and given some frames before the wheel and spinner can be
        // found in the world.
        UIManager::instance->LoadPopup(Popups::Rewards);
        Advance(0.05f);
        wheel = eng->world().FindObjectOfType<rewardWheel>();
        spinner = eng->world().FindObjectOfType<Spinner>();
    }
    void Advance(float s) { spine_test::Advance(*eng, s); }
    // Called without an argument, this serves to read the balance. Tests compare it before and
    // after, so the starting amount does not matter.
    int Coins() { return EconomySystemManager::instance->Coin_Change(); }
    GameObject& Segment(int i) { return spinner->Segments[static_cast<size_t>(i)]->gameObject(); }
};

}  // namespace

TEST(RewardWheel, TheSegmentTouchedLastByThePointerWins) {
    WheelFixture f;
    ASSERT_TRUE(f.wheel && f.spinner);
    auto& w = f.eng->world();
    GameObject& pointer = *f.spinner->Pointer;
    GameObject* other = &w.CreateObject("NotThePointer");
    wheelItem& s100 = *f.spinner->Segments[3];
    wheelItem& s50 = *f.spinner->Segments[2];
    wheelItem& s200 = *f.spinner->Segments[7];
    s100.OnTriggerEnter2D(pointer);
    s200.OnTriggerEnter2D(pointer);
    s50.OnTriggerEnter2D(pointer);
    // The latest touch of all, but not by the pointer, so it must not count. The winner is 50,
    // touched last by the pointer, and neither the first segment touched nor the one with the
    // highest prize.
    s100.OnTriggerEnter2D(*other);
    EXPECT_EQ(f.wheel->Prize(), 50);
}

TEST(RewardWheel, SpinsAreDrawnFrom700To2999) {
    WheelFixture f;
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 5000; ++i) {
        f.spinner->SpinNow();
        lo = std::min(lo, f.spinner->RandomZ);
        hi = std::max(hi, f.spinner->RandomZ);
        EXPECT_EQ(f.spinner->RandomZ, std::floor(f.spinner->RandomZ));
        // Ends the spin by hand, so that each of the 5000 draws starts with the wheel at rest and
        // no frames need to run.
        f.spinner->StopAllCoroutines();
        f.spinner->spinning = false;
    }
    EXPECT_GE(lo, 700.f);
    EXPECT_LE(hi, 2999.f);
    // There are 2300 whole numbers from 700 to 2999. If they are equally likely, 5000 draws miss
    // the lowest 20 with a chance of about e^-43, so this does not fail by bad luck.
    EXPECT_LT(lo, 720.f);
    EXPECT_GT(hi, 2980.f);
}

TEST(RewardWheel, ASpinStopsUnderThePointerAndPaysThatSegmentOnce) {
    WheelFixture f;
    for (int round = 0; round < 3; ++round) {
        // Paying out closes the popup, so each round has to open it again.
        UIManager::instance->LoadPopup(Popups::Rewards);
        f.Advance(0.05f);
        const int before = f.Coins();
        f.spinner->SpinNow();
        EXPECT_FALSE(f.wheel->Prize().has_value()) << "a new spin clears the last win";
        f.Advance(1.f);
        f.wheel->SendSpinReward();  // while it turns: nothing
        EXPECT_EQ(f.Coins(), before);
        // With the second already spent this runs 1 s past the spin's length, so the wheel has
        // surely stopped.
        f.Advance(f.spinner->SpinSeconds);
        ASSERT_FALSE(f.spinner->spinning);
        const int under = f.spinner->SegmentUnderPointer();
        // A segment's object name is its prize as a number, and the payout is taken from it.
        const int prize = std::stoi(f.Segment(under).name());
        // The label on that segment shows the same prize.
        EXPECT_EQ(f.spinner->WheelValues[static_cast<size_t>(under)]->text,
                  f.Segment(under).name());
        // The win comes from the pointer's touches, while the segment under it is asked of the
        // spinner separately. The two have to agree.
        EXPECT_EQ(f.wheel->Prize(), prize);
        f.wheel->SendSpinReward();
        // The second call must find nothing left to pay, or a double press would earn the prize
        // twice.
        f.wheel->SendSpinReward();
        EXPECT_EQ(f.Coins(), before + prize);
        EXPECT_EQ(UIManager::instance->shownMessage(),
                  "You have earned " + std::to_string(prize) + " Coins");
        EXPECT_FALSE(UIManager::instance->Spinner->activeSelf());
    }
}

// Wherever the drawn amount would leave it, the wheel comes to rest well inside one segment,
// about as far on as drawn, and the won segment's label stands out until the next spin.
TEST(RewardWheel, EverySpinStopsWellInsideASegment) {
    WheelFixture f;
    // The angle one segment covers. The stop may differ from the drawn amount by at most 0.7 of
    // it, so moving it away from an edge never shifts it by a whole segment.
    const float share = 360.f / static_cast<float>(f.spinner->Segments.size());
    for (int round = 0; round < 40; ++round) {
        const float from = f.spinner->angle;
        f.spinner->SpinNow();
        EXPECT_LE(std::abs(f.spinner->stopAngle() - from - f.spinner->RandomZ), share * 0.7f);
        // Turns the wheel directly instead of running frames: half a turn short first, then on to
        // the stop.
        f.spinner->TurnTo(f.spinner->stopAngle() - 180.f);  // on its way
        f.spinner->TurnTo(f.spinner->stopAngle());          // at rest where it stops
        const float within = f.spinner->PointerWithinSegment();
        // The value is a fraction of the segment's width, so the pointer has to rest in its middle
        // half, at least a quarter from either edge.
        EXPECT_GE(within, 0.25f) << "round " << round;
        EXPECT_LE(within, 0.75f) << "round " << round;
        f.spinner->StopAllCoroutines();
        f.spinner->spinning = false;
        // The coroutine was stopped above, so the test reports the end of the spin itself; that is
        // what marks the winning label.
        f.wheel->SpinStopped();
        const int under = f.spinner->SegmentUnderPointer();
        // Goes through every label, not just the winner's, so one left enlarged by an earlier
        // round is caught as well.
        for (int i = 0; i < static_cast<int>(f.spinner->Segments.size()); ++i)
            EXPECT_EQ(
                f.spinner->WheelValues[static_cast<size_t>(i)]->transform().localScale.x > 1.f,
                i == under);
    }
}

TEST(RewardWheel, ClosingThePopupMidSpinStillEndsTheSpinWhereItWasDrawn) {
    WheelFixture f;
    f.spinner->SpinNow();
    // The stopping angle is fixed as soon as the spin starts, so it can be noted now and compared
    // after the popup closes.
    const float end = f.spinner->stopAngle();
    f.Advance(0.5f);
    UIManager::instance->LoadPopup(Popups::None);
    // No time has passed since the close, so closing has to finish the spin itself: turn the wheel
    // to its end and settle the win.
    EXPECT_FALSE(f.spinner->spinning);
    EXPECT_FLOAT_EQ(f.spinner->angle, end);
    ASSERT_TRUE(f.wheel->Prize().has_value());
    EXPECT_EQ(*f.wheel->Prize(), std::stoi(f.Segment(f.spinner->SegmentUnderPointer()).name()));
}

TEST(RewardWheel, ASegmentNameThatIsNoNumberPaysNothingAndStaysOpen) {
    WheelFixture f;
    GameObject& seg = f.Segment(0);
    // Starts with digits on purpose: a parser that stops at the first non-digit would read 10 and
    // pay it. The whole name has to be a number.
    seg.setName("10 coins");
    seg.GetComponent<wheelItem>()->OnTriggerEnter2D(*f.spinner->Pointer);
    const int before = f.Coins();
    f.wheel->SendSpinReward();
    EXPECT_EQ(f.Coins(), before);
    // A paid prize closes this popup, so an open one shows that the payout was turned down as a
    // whole.
    EXPECT_TRUE(UIManager::instance->Spinner->activeSelf());
}

// ---------------------------------------------------------------- countdown

TEST(AdCountdown, CountsTwoOneZeroThenCallsOnceAndRestartsWhenEnabledAgain) {
    spine_test::BootedGame g;
    auto& w = g.eng->world();
    CountingAds* c = nullptr;
    engine::ui::Text* label = nullptr;
    int calls = 0;
    w.Construct([&] {
        GameObject& canvas = engine::ui::MakeCanvas(w, "C");
        label = &engine::ui::Label(canvas, "Count", "", engine::ui::RectSpec::Fill());
        GameObject& panel = w.CreateObject("Panel", &canvas);
        // Inactive before the component is added, so the count does not begin until run switches
        // the panel on, with label and listener in place.
        panel.SetActive(false);
        c = &panel.AddComponent<CountingAds>();
        c->countingtext = engine::Handle<engine::ui::Text>(label);
        c->Adscall.AddListener([&] { ++calls; });
    });
    // Covers 2.9 s of the count and ends just before the call is due. It also expects calls to be
    // 0, so the counter has to be reset before it is used again.
    auto run = [&] {
        c->gameObject().SetActive(true);
        EXPECT_EQ(label->text, "2");
        spine_test::Advance(*g.eng, 1.f);
        EXPECT_EQ(label->text, "1");
        spine_test::Advance(*g.eng, 1.f);
        EXPECT_EQ(label->text, "0");
        spine_test::Advance(*g.eng, 0.9f);
        EXPECT_EQ(calls, 0);
    };
    run();
    // Brings the total to 3.1 s: the 0 stays up for a full second before the call at 3 s.
    spine_test::Advance(*g.eng, 0.2f);
    EXPECT_EQ(calls, 1);
    spine_test::Advance(*g.eng, 5.f);
    EXPECT_EQ(calls, 1);
    // Switched off mid-count: no call; on again: from the start.
    c->gameObject().SetActive(false);
    calls = 0;
    run();
    c->gameObject().SetActive(false);
    // The count stood at 2.9 s when the panel went off, so 2 s more would have reached the call
    // had it kept running.
    spine_test::Advance(*g.eng, 2.f);
    EXPECT_EQ(calls, 0);
    run();
    spine_test::Advance(*g.eng, 0.2f);
    EXPECT_EQ(calls, 1);
}

TEST(Bag, ThePlainBagPanelAddsWithoutOpeningThePopup) {
    BagFixture f;
    f.SetSavedBag(BagJson({"", ""}));
    BagSystem* panel = nullptr;
    f.eng->world().Construct([&] {
        panel = &f.eng->world().CreateObject("Umbrella").AddComponent<BagSystem>();
        panel->TotalSlots = 0;
    });
    // Puts a known popup in place, so that one opened by AddItem would show up as a change of
    // type.
    UIManager::instance->LoadPopup(Popups::HUD);
    panel->AddItem();
    spine_test::Advance(*f.eng, 0.05f);
    EXPECT_EQ(SavedBagNames(*f.eng), (std::vector<std::string>{"Umbrella", ""}));
    EXPECT_EQ(UIManager::instance->_currentPopup.Type, Popups::HUD);
}

TEST(SlotInventory, WritingTheWorkingListsKeepsWhatOthersSavedMeanwhile) {
    InventoryFixture f;
    f.Open(R"({"Inventory":[{"Name":"Keys"},{"Name":""}]})", BagJson({"", "", ""}));
    // Another writer puts the wallet into the bag while this screen is open.
    auto& wallet = f.MakeBag("Wallet", 0);
    wallet.AddItem();
    // This copy was read before Wallet was saved and still has entry 0 empty. Only entry 2 was
    // changed, so the save must leave entry 0 alone.
    f.inv->BagData.BagItems[2].Name = "Keys";
    f.inv->EncodeBagToJsonAndSave();
    EXPECT_EQ(SavedBagNames(*f.eng), (std::vector<std::string>{"Wallet", "", "Keys"}));
    f.inv->InventoryData.Inventory[0].Name = "";
    f.inv->InventoryData.Inventory.push_back({});
    // The working list now has four entries against two saved. The empty one at index 2 holds the
    // place, so Torch is saved at index 3, just as it stands here.
    f.inv->InventoryData.Inventory.push_back({"Torch"});
    f.inv->EncodeInventoryToJsonAndSave();
    EXPECT_EQ(f.SavedInventory(), (std::vector<std::string>{"", "", "", "Torch"}));
}

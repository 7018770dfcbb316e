#pragma once
// The computer's web store: store tabs on the left, the chosen store's panel on the right with
// its picture, name, description and item cards, and the bills. The state of every store, the
// bills and the other records is one data record, saved as JSON text under "storeDataString".
//
// Only the bikes shop is put on screen; the other stores, the contacts and the coin records are
// data only. An entry already bought is shown as owned and is not sold again.

#include "data/EconomyRecords.h"  // SpriteRef

#include "platform/engine/Object.h"
#include "platform/engine/ui/UiButton.h"
#include "platform/engine/ui/UiGraphics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct MobileContacts {
    std::string Name;
    std::string Number;
    std::vector<std::string> CallData;
    SM_RECORD(MobileContacts, Name, Number, CallData)
};

struct StoreData {
    SpriteRef ItemImage;
    std::string name;  // shown, and the key for buying
    int32_t price = 0;
    bool canBuyWithAd = false;
    bool isBought = false;
    SM_RECORD(StoreData, ItemImage, name, price, canBuyWithAd, isBought)
};

struct ShopStore {
    std::string StoreName;
    SpriteRef StoreTitleImage;
    std::string StoreTitle;
    std::string StoreDescription;
    std::vector<StoreData> storeItem;
    SM_RECORD(ShopStore, StoreName, StoreTitleImage, StoreTitle, StoreDescription, storeItem)
};

struct Crypto {
    std::string coinName;
    float basePrice = 0.f;
    float priceChange = 0.f;
    float investedAmount = 0.f;
    bool isBought = false;
    SM_RECORD(Crypto, coinName, basePrice, priceChange, investedAmount, isBought)
};

struct Bills {
    std::string billName;  // the key for paying
    int32_t billPrice = 0;
    int32_t nextPayHour = 0;  // hours from a payment to the next due date
    std::string lastPaydate;  // local "YYYY-MM-DD HH:MM:SS"; empty until paid
    std::string nextPaydate;
    SM_RECORD(Bills, billName, billPrice, nextPayHour, lastPaydate, nextPaydate)
};

// The authored start state, assets/StoreSystemScriptableObject.json.
struct StoreSystemScriptableObject {
    std::vector<MobileContacts> Contacts;
    ShopStore Property;
    ShopStore HouseItemsShop;
    ShopStore ClothsShop;
    ShopStore BikesShop;
    ShopStore CarsShop;
    std::vector<Bills> HouseBills;
    std::vector<Bills> FoodBill;
    std::vector<Crypto> Coins;
    SM_RECORD(StoreSystemScriptableObject, Contacts, Property, HouseItemsShop, ClothsShop,
              BikesShop, CarsShop, HouseBills, FoodBill, Coins)
};

class StoreManager : public engine::Component {
    SM_COMPONENT(StoreManager, storeData)
  public:
    static constexpr const char* kSaveKey = "storeDataString";
    static constexpr const char* kAdQuestion = "Do You want To Buy this buy watching Ad ?";

    std::shared_ptr<StoreSystemScriptableObject> storeData;  // the live state

    void Awake() override;
    void LoadData();
    void SaveData();
    // Buys every entry of `data` named `name` (cash strictly above the price, or a rewarded
    // ad for entries marked so). An entry already bought is refused.
    void Buy(std::vector<StoreData>& data, const std::string& name);
    // Pays every bill of `bill` named `name` when the cash is strictly above its price.
    void PayBill(std::vector<Bills>& bill, const std::string& name);

    // Script forms on the bikes shop and the bills lists.
    void BuyBike(const std::string& name);
    void PayHouseBill(const std::string& name);
    void PayFoodBill(const std::string& name);

    // Fired after every purchase or payment that went through (screens refresh on it).
    std::function<void()> onChanged;

  private:
    void Changed();
};

class storeItem : public engine::Component {
    SM_COMPONENT(storeItem, itemImage, name, price, forAd)
  public:
    engine::Handle<engine::ui::Image> itemImage;
    engine::Handle<engine::ui::Text> name;
    engine::Handle<engine::ui::Text> price;
    bool forAd = false;

    void Init(const SpriteRef& spriteImage, const std::string& title, int itemPrice, bool forAd,
              std::function<void()> OnClick);
    // Shows the card as owned (the price reads "Owned").
    void ShowOwned(bool owned);
    void Click();

  private:
    std::function<void()> onClick_;
};

class webRightTab : public engine::Component {
    SM_COMPONENT(webRightTab, TitleImage, TitleName, Description, ShopItemsPlace, shopItemPrefab,
                 storeManager)
  public:
    engine::Handle<engine::ui::Image> TitleImage;
    engine::Handle<engine::ui::Text> TitleName;
    engine::Handle<engine::ui::Text> Description;
    engine::Handle<engine::GameObject> ShopItemsPlace;
    std::string shopItemPrefab;
    engine::Handle<StoreManager> storeManager;

    // `shopItems` is the store's live list: cards buy from it.
    void Init(const SpriteRef& image, const std::string& title, const std::string& description,
              std::vector<StoreData>* shopItems);
};

class webLeftTab : public engine::Component {
    SM_COMPONENT(webLeftTab, Title)
  public:
    engine::Handle<engine::ui::Text> Title;
    void Init(const std::string& title, std::function<void()> onClick);
    void Click();

  private:
    std::function<void()> onClick_;
};

class ComputerManager : public StoreManager {
    SM_COMPONENT(ComputerManager, storeData, LeftTabPrefab, RightTabPrefab, LeftItemTransform,
                 RightItemTransform, BillsPanel, BillsPlace, BillPrefab)
  public:
    std::string LeftTabPrefab;
    std::string RightTabPrefab;
    engine::Handle<engine::GameObject> LeftItemTransform;
    engine::Handle<engine::GameObject> RightItemTransform;
    // The bills panel (shown instead of the store panel) and its rows: one per bill of both
    // lists, each with its pay button.
    engine::Handle<engine::GameObject> BillsPanel;
    engine::Handle<engine::GameObject> BillsPlace;
    std::string BillPrefab;

    void OnEnable() override;
    // Builds the tab column (the bikes shop).
    void FillData();
    // Opens the bikes shop's panel (what its tab does).
    void OpenBikesShop();
    // Rebuilds the bills panel.
    void FillBills();
    // Shows the bills panel instead of the store panel.
    void ShowBills();
};

}  // namespace game

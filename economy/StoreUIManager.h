#pragma once
// The shop screen in its two modes: the main store (Store set), where fittings and decorations
// are bought for cash, gems or an ad and listed in an owned column with their statistics, and
// the character store (PlayerStore set), where outfits are tried on the preview character,
// bought and chosen per tab.
//
// Choices per tab are saved as a PurchasedItems record: the character store under
// "PlayerSelection" (the character's outfit, read by CharacterStore), the main store under
// kStoreSelectionKey, so a purchase in one never overwrites the other's choice.

#include "data/EconomyRecords.h"

#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiButton.h"
#include "platform/engine/ui/UiGraphics.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The details panel of an owned item: its name, picture and statistic rows.
class ObjectDetails : public engine::Component {
  public:
    struct ObjectStats {
        engine::Handle<engine::ui::Text> Name;
        engine::Handle<engine::ui::Image> Bar;
        engine::Handle<engine::ui::Image> Icon;
        engine::Handle<engine::ui::Text> Stats;
        SM_RECORD(ObjectStats, Name, Bar, Icon, Stats)
    };
    SM_COMPONENT(ObjectDetails, ObjectName, ObjectImage, ObjectStatsList)

    engine::Handle<engine::ui::Text> ObjectName;
    engine::Handle<engine::ui::Image> ObjectImage;
    std::vector<ObjectStats> ObjectStatsList;

    // Shows the panel for one item. The rows the panel has are filled in list order and the
    // rest cleared; statistics beyond the rows are not shown; a total of 0 shows an empty bar.
    void Init(std::string statName, SpriteRef objectImage, std::vector<ItemStats> ObjectItemsStats);
    void Close();
};

// What a card and the details panel call an item: its ID in words ("ShelfLights" reads
// "Shelf Lights"). In the character store the tab already names the kind, so an outfit's card
// names only the variant ("ShoesSneakers" reads "Sneakers"; "Sunglasses" stays).
std::string ItemDisplayName(std::string_view id, bool variantOnly = false);

class StoreUIManager : public engine::Component {
    SM_COMPONENT(StoreUIManager, TabPrefab, StoreItemPrefab, PlayerItemPrefab, Store, PlayerStore,
                 LeftTab, RightTab, OwnTab, selectedItem, currentStoreTabs, selectedTab, BuyButton,
                 SelectButton, AdButton, UseItemAction, currentStoreTab, SaveItemsArray,
                 _objectDetails, PlayerStoreCamera, itemPrice)
  public:
    // Where the main store keeps its choice per tab.
    static constexpr const char* kStoreSelectionKey = "StoreSelection";
    // Where the character store keeps the outfit choice per tab (CharacterStore reads it).
    static constexpr const char* kPlayerSelectionKey = "PlayerSelection";
    // How long the preview camera glides to a tab's position.
    static constexpr float kCameraGlideSeconds = 0.2f;

    // Object templates (resource paths) of a tab button, a main-store card and a character
    // card (also the owned-item card of the main store).
    std::string TabPrefab;
    std::string StoreItemPrefab;
    std::string PlayerItemPrefab;
    bool Store = false;
    bool PlayerStore = false;
    engine::Handle<engine::GameObject> LeftTab;
    engine::Handle<engine::GameObject> RightTab;
    engine::Handle<engine::GameObject> OwnTab;
    ItemCost selectedItem;
    std::string currentStoreTabs;
    int32_t selectedTab = 0;
    engine::Handle<engine::ui::Button> BuyButton;
    engine::Handle<engine::ui::Button> SelectButton;
    engine::Handle<engine::ui::Button> AdButton;
    // Raised with (tab name, item) whenever an item is tried on or chosen.
    engine::AuthoredEvent<std::string, ItemCost> UseItemAction;
    std::vector<StoreTabs> currentStoreTab;
    std::vector<SaveItems> SaveItemsArray;
    engine::Handle<ObjectDetails> _objectDetails;
    engine::Handle<engine::GameObject> PlayerStoreCamera;
    int32_t itemPrice = 0;

    // The screen is rebuilt each time it is shown.
    void OnEnable() override;
    void OnDisable() override;

    // Opening: tabs of this mode, the saved choices, the owned items, the cards.
    void Open();
    // A tap on a card that is not owned: asks to buy (main store) or tries it on and shows the
    // buy or ad button (character store).
    void OnItemClick(ItemCost item, bool gem);
    void BuyWithCoin();
    void BuyWithGem();
    void BuyWithAd();
    // Chooses an item for the open tab: saved, and raised through UseItemAction.
    void UseItem(ItemCost item);
    // A tap on the tab button at `index`.
    void OpenTab(int32_t index);
    // The character store's buttons, acting on the item tapped last.
    void BuyButtonPressed();
    void AdButtonPressed();
    void SelectButtonPressed();

    // For scripts: a tap on the card of the item with this ID in the open tab.
    void TapItem(std::string id);
    // For scripts: a tap on the owned-item card with this ID (opens the details panel).
    void TapOwnedItem(std::string id);

    // The saved-choices key of this screen's mode.
    const char* SelectionKey() const;

  private:
    void LoadSavedChoices();
    void SaveChoice(int32_t t, const ItemCost& item, const std::string& tabName);
    void BuildScreen();
    void FillCards(const std::vector<ItemCost>& items);
    void ReapplyChoices();
    void GlideCamera(glm::vec3 to);
    engine::Routine CameraGlide(glm::vec3 to);
    engine::Routine ResetScrollLater();
    void Bought();
    void ShowOnly(engine::ui::Button* shown);
    void Highlight(engine::GameObject* card);
    bool OwnedInThisMode(const ItemCost& item) const;
    std::vector<ItemCost>* OwnedList();
    void DestroyChildren(engine::GameObject* parent);
    engine::GameObject* MakeCard(const std::string& templ, engine::GameObject* parent,
                                 const ItemCost& item);

    uint64_t glide_ = 0;        // the running camera glide
    bool priceInGems_ = false;  // the currency of itemPrice
};

}  // namespace game

namespace engine {
class TypeRegistry;
}

namespace game {
// The shop screen's types and public operations, for scripts (economy/ShopTypes.cpp).
void RegisterShopTypes(engine::TypeRegistry& types);
}  // namespace game

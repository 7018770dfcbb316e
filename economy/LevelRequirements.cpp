/*
 * Gates a level on owned shop items. CheckRequriments clears the old cards, compares the level's
 * required ids with the wallet's bought items, then either closes the popup and loads the next
 * level or shows cards for missing items. The buy button, connected while the component is
 * enabled, leads through BuyPressed to the store. No result is kept, so a purchase counts only at
 * the next check.
 */
#include "economy/LevelRequirements.h"

#include "core/GameManager.h"
#include "economy/EconomySystemManager.h"
#include "economy/StoreUIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Ui.h"
#include "ui/UIManager.h"

#include <algorithm>

namespace game {

void LevelRequirements::OnEnable() {
    engine().log().Info("Level Requirnment is loaded here");
    auto* buy = BuyTheseItems.get();
    if (!buy || buyListener_ >= 0) return;
    // The click handler holds a handle instead of this, so a click after the component is gone
    // does nothing.
    engine::Handle<LevelRequirements> self(this);
    buyListener_ = buy->onClick.AddListener([self] {
        if (auto* r = self.get()) r->BuyPressed();
    });
}

void LevelRequirements::OnDisable() {
    if (auto* buy = BuyTheseItems.get(); buy && buyListener_ >= 0)
        buy->onClick.RemoveListener(buyListener_);
    // Reset even when the button no longer exists, because OnEnable adds a listener only while
    // this is negative.
    buyListener_ = -1;
}

void LevelRequirements::BuyPressed() {
    auto gm = GameManager::instance;
    auto ui = UIManager::instance;
    // Outside the main menu the menu itself must be loaded, opening on the store; inside it,
    // switching the UI is enough.
    if (gm && gm->TempMode != Modes::MainMenu) {
        gm->LoadMainMenu(Menus::MainStore);
        return;
    }
    if (!ui) return;
    ui->LastMenu = Menus::PlayerSelection;
    ui->LoadMenu(Menus::MainStore);
    ui->LoadPopup(Popups::None);
}

void LevelRequirements::CheckRequriments(int32_t Level) {
    if (auto* area = ItemPanelArea.get())
        for (const auto& card : area->children()) world().Destroy(card.get());

    auto wallet = EconomySystemManager::instance;
    const auto* economy = wallet ? wallet->Economy.get() : nullptr;
    // Reads wallet unchecked: it runs only once required is set, which implies a wallet with an
    // economy.
    auto owned = [&](const std::string& id) {
        const auto& bought = wallet->playerBoughtItems.StoreItem;
        return std::any_of(bought.begin(), bought.end(),
                           [&](const ItemCost& c) { return c.ID == id; });
    };
    const std::vector<std::string>* required = nullptr;
    if (economy && Level >= 0 &&
        static_cast<size_t>(Level) < economy->LevelsStoreRequrmentItems.size())
        required = &economy->LevelsStoreRequrmentItems[static_cast<size_t>(Level)].RequriedItems;
    // No economy or an empty list means no requirements, so the level starts. An index outside a
    // filled list, such as 5 with five records, is logged below instead.
    const bool listEmpty = !economy || economy->LevelsStoreRequrmentItems.empty();
    if (listEmpty || (required && std::all_of(required->begin(), required->end(), owned))) {
        if (auto ui = UIManager::instance) ui->LoadPopup(Popups::None);
        if (auto gm = GameManager::instance) gm->LoadNextLevel();
        return;
    }
    if (!required) {
        // A level index the requirement list does not reach: say so rather than guess.
        engine().log().Info("No level requirements for level {}", Level);
        return;
    }

    const auto& tabs = economy->EconomyData.consumableItems.StoreItem;
    for (const std::string& id : *required) {
        if (owned(id)) continue;
        const ItemCost* item = nullptr;
        if (!tabs.empty())
            for (const auto& c : tabs.front().Items)
                if (c.ID == id) {
                    item = &c;
                    break;
                }
        if (!item) {
            engine().log().Info("Required item {} is not in the first shop tab", id);
            continue;
        }
        auto* card = world().Instantiate(StoreItemPrefab, {}, {1, 0, 0, 0}, ItemPanelArea.get());
        if (!card) continue;
        card->setName(id);
        if (auto* name = card->Find("name"))
            if (auto* t = name->GetComponent<engine::ui::Text>()) t->text = ItemDisplayName(id);
        if (auto* image = card->Find("BG/Image")) {
            if (auto* img = image->GetComponent<engine::ui::Image>()) {
                img->sprite = engine().resources().Get<engine::ui::Sprite>(item->ItemImage.path);
                img->color = item->ImageColor;
            }
            image->transform().setLocalScale(glm::vec3(0.8f));
        }
        // The card only names what is missing and buying happens in the store, so the price and ad
        // parts are hidden.
        for (const char* hidden : {"Price", "Ad", "GemIcon", "CoinIcon"})
            if (auto* h = card->Find(hidden)) h->SetActive(false);
    }
}

}  // namespace game

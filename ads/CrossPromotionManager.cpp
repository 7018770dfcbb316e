#include "ads/CrossPromotionManager.h"

#include "core/Analytics.h"
#include "ads/AnalyticsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Ui.h"

namespace game {

void CrossPromotionManager::Awake() {
    instance = handle<CrossPromotionManager>();
    ShowInterstitalCp();
}

void CrossPromotionManager::HidePanel() {
    if (auto* panel = InterstitalCp.get()) panel->SetActive(false);
}

void CrossPromotionManager::ShowInterstitalCp() {
    if (auto* image = InterstitialSprite.get()) image->sprite = InterstitalCpImage;
    engine::GameObject* panel = InterstitalCp.get();
    if (!panel) return;
    panel->SetActive(true);
    auto self = handle<CrossPromotionManager>();
    // The main button is the first one inside the panel that is not its close button, so a
    // tap on the close button is never reported as a click on the promotion. Listeners are
    // replaced, not added, so a panel shown again still reports a tap once.
    for (auto* b : panel->GetComponentsInChildren<engine::ui::Button>(true)) {
        if (b == CrossButton.get()) continue;
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (auto* cp = self.get()) {
                cp->OpenURL();
                cp->HidePanel();
            }
        });
        break;
    }
    if (auto* close = CrossButton.get()) {
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([self] {
            if (auto* cp = self.get()) cp->HidePanel();
        });
    }
}

void CrossPromotionManager::ShowBannerCp() {
    if (auto* image = bannerSprite.get()) image->sprite = bannerCPImage;
    engine::GameObject* banner = bannerCP.get();
    if (!banner) return;
    banner->SetActive(true);
    if (auto* b = banner->GetComponentInChildren<engine::ui::Button>(true)) {
        auto self = handle<CrossPromotionManager>();
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (auto* cp = self.get()) {
                cp->OpenURL();
                cp->HideBannerCp();
            }
        });
    }
    // A showing cancels the hide of the one before, so every showing lasts its full time.
    CancelInvoke(&CrossPromotionManager::HideBannerCp);
    Invoke(&CrossPromotionManager::HideBannerCp, kBannerSeconds);
}

void CrossPromotionManager::HideBannerCp() {
    if (auto* banner = bannerCP.get()) banner->SetActive(false);
}

void CrossPromotionManager::OpenURL() {
    DesignEvent(engine(), kClickedEvent);
}

}  // namespace game

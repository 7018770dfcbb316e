#pragma once
// The game's own promotions: a full-screen panel shown once when the component is created, and
// a banner that hides itself 10 s after each showing. Taps on either promotion are reported to
// analytics as "CP_Clicked"; the panel's close button only closes it.

#include "platform/engine/Object.h"
#include "platform/engine/ui/UiButton.h"
#include "platform/engine/ui/UiGraphics.h"

#include <memory>

namespace game {

class CrossPromotionManager : public engine::Component {
    SM_COMPONENT(CrossPromotionManager, instance, bannerCPImage, InterstitalCpImage, bannerCP,
                 InterstitalCp, bannerSprite, InterstitialSprite, CrossButton)
  public:
    static inline engine::Instance<CrossPromotionManager> instance;  // the last one created

    std::shared_ptr<engine::ui::Sprite> bannerCPImage;
    std::shared_ptr<engine::ui::Sprite> InterstitalCpImage;
    engine::Handle<engine::GameObject> bannerCP;
    engine::Handle<engine::GameObject> InterstitalCp;
    engine::Handle<engine::ui::Image> bannerSprite;
    engine::Handle<engine::ui::Image> InterstitialSprite;
    engine::Handle<engine::ui::Button> CrossButton;

    static constexpr const char* kClickedEvent = "CP_Clicked";
    static constexpr float kBannerSeconds = 10.f;

    void Awake() override;

    void ShowInterstitalCp();
    void ShowBannerCp();
    void HideBannerCp();
    void OpenURL();

  private:
    void HidePanel();
};

}  // namespace game

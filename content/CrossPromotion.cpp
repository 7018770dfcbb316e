// The cross promotion: a full-screen panel with the promoted game's picture, its close button,
// and a banner along the bottom that shows after the panel is closed.

#include "content/BagScreens.h"

#include "ads/CrossPromotionManager.h"
#include "content/Pictures.h"
#include "content/UiStyle.h"
#include "platform/engine/ui/Ui.h"

#include <cmath>

namespace game::content {

using namespace engine::ui;
using engine::GameObject;
namespace pal = palette;

namespace {

// A sunny road with a little racing car: the promoted game.
std::shared_ptr<Sprite> PosterPicture(int w, int h, std::string name) {
    Painter p(w, h);
    p.Shade([](float, float v) {
        return glm::mix(Rgb(90, 180, 250), Rgb(250, 210, 150), std::min(v * 1.4f, 1.f));
    });
    p.Ellipse(0.8f, 0.25f, 0.09f, 0.09f * static_cast<float>(w) / static_cast<float>(h),
              Rgb(255, 225, 90));
    p.Fill([](float u, float v) { return v > 0.62f + 0.05f * std::sin(u * 9.f); },
           Rgb(95, 185, 95));
    p.Rect(0.f, 0.72f, 1.f, 0.92f, Rgb(70, 72, 84));
    for (int i = 0; i < 6; ++i)
        p.Rect(0.05f + 0.17f * static_cast<float>(i), 0.81f, 0.13f + 0.17f * static_cast<float>(i),
               0.83f, Rgb(250, 250, 250));
    // The car.
    p.RoundRect(0.30f, 0.62f, 0.62f, 0.78f, 0.03f, Rgb(230, 60, 60));
    p.RoundRect(0.38f, 0.54f, 0.54f, 0.66f, 0.03f, Rgb(230, 60, 60));
    p.Rect(0.40f, 0.57f, 0.52f, 0.63f, Rgb(180, 225, 250));
    for (float x : {0.37f, 0.55f}) {
        p.Ellipse(x, 0.78f, 0.035f, 0.07f, Rgb(40, 40, 45));
        p.Ellipse(x, 0.78f, 0.015f, 0.03f, Rgb(200, 200, 205));
    }
    return std::move(p).ToSprite(std::move(name));
}

}  // namespace

GameObject& BuildCrossPromotion(GameObject& parent) {
    engine::World& w = parent.world();
    GameObject& root = Element(parent, "CrossPromotion", RectSpec::Fill());

    // The panel: its picture is the main button; the close button comes after it.
    GameObject& panel = Panel(root, "InterstitalCp", RectSpec::Fill(), pal::kShade);
    GameObject& card =
        RoundPanel(panel, "Card", RectSpec::Centered({1240.f, 820.f}), pal::kPanel, 40.f);
    Button& promo = StyledButton(card, "Promotion", "", RectSpec::Fill(30.f), pal::kWhite, 40.f);
    Image& poster =
        MakeImage(promo.gameObject(), "Picture", RectSpec::Fill(), nullptr, pal::kWhite);
    poster.raycastTarget = false;
    GameObject& ribbon =
        RoundPanel(promo.gameObject(), "Ribbon", RectSpec::At(kTop, {0.f, -30.f}, {760.f, 110.f}),
                   pal::kPanel.WithAlpha(0.92f), 55.f);
    BoldLabel(ribbon, "Text", "Play our new racing game!", RectSpec::Fill(), 52.f, pal::kInk);
    GameObject& play =
        RoundPanel(promo.gameObject(), "PlayNow",
                   RectSpec::At(kBottom, {0.f, 30.f}, {420.f, 110.f}), pal::kGreen, 55.f);
    BoldLabel(play, "Text", "Play Now", RectSpec::Fill(), 52.f, pal::kWhite);
    Button& cross =
        StyledButton(card, "Close", "X", RectSpec::At(kTopRight, {30.f, 30.f}, {110.f, 110.f}),
                     pal::kCoral, 60.f);

    // The banner along the bottom edge.
    GameObject& banner =
        Element(root, "bannerCP", RectSpec::At(kBottom, {0.f, 20.f}, {1200.f, 150.f}));
    Button& bannerButton = StyledButton(banner, "Banner", "", RectSpec::Fill(), pal::kWhite, 40.f);
    Image& bannerImage =
        MakeImage(bannerButton.gameObject(), "Picture", RectSpec::Fill(6.f), nullptr, pal::kWhite);
    bannerImage.raycastTarget = false;
    BoldLabel(bannerButton.gameObject(), "Text", "New: Road racing - tap to play!",
              RectSpec::Fill(40.f, 0.f, 40.f, 0.f), 46.f, pal::kWhite, TextAnchor::MiddleLeft);
    banner.SetActive(false);
    panel.SetActive(false);

    w.Construct([&] {
        auto& cp = root.AddComponent<CrossPromotionManager>();
        cp.InterstitalCpImage = PosterPicture(620, 320, "UI/CrossPromotionPanel");
        cp.bannerCPImage = PosterPicture(600, 75, "UI/CrossPromotionBanner");
        cp.InterstitalCp = engine::Handle<GameObject>(&panel);
        cp.bannerCP = engine::Handle<GameObject>(&banner);
        cp.InterstitialSprite = engine::Handle<Image>(&poster);
        cp.bannerSprite = engine::Handle<Image>(&bannerImage);
        cp.CrossButton = engine::Handle<Button>(&cross);
        // Closing the panel brings up the banner for its 10 s.
        cross.onClick.AddPersistentListener(&cp, &CrossPromotionManager::ShowBannerCp);
    });
    return root;
}

}  // namespace game::content

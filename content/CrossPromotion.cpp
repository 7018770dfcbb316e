// The cross promotion: a full-screen panel with the promoted game's picture, its close button,
// and a banner along the bottom that shows after the panel is closed.

#include "content/UiShell.h"

#include "ads/CrossPromotionManager.h"
#include "art/Pictures.h"
#include "art/UiStyle.h"
#include "platform/engine/ui/Ui.h"

#include <cmath>

namespace game::content {

using namespace engine::ui;
using engine::GameObject;
namespace pal = palette;

namespace {

// A sunny road with a little racing car, the promoted game. `carAt` is the car's centre and
// `carSize` its height, both as fractions of the picture; round shapes stay round at any
// aspect.
std::shared_ptr<Sprite> RoadPicture(int w, int h, glm::vec2 carAt, float carSize,
                                    std::string name) {
    Painter p(w, h);
    const float aspect = static_cast<float>(h) / static_cast<float>(w);  // x units per y unit
    const float road = carAt.y + carSize * 0.25f;                        // the wheels' line
    p.Shade([&](float, float v) {
        return glm::mix(Rgb(90, 180, 250), Rgb(250, 210, 150), std::min(v / road, 1.f));
    });
    p.Ellipse(0.88f, 0.2f, 0.12f * aspect, 0.12f, Rgb(255, 225, 90));
    p.Fill(
        [&](float u, float v) { return v > road - carSize * (0.5f + 0.15f * std::sin(u * 9.f)); },
        Rgb(95, 185, 95));
    p.Rect(0.f, road - carSize * 0.1f, 1.f, road + carSize * 0.4f, Rgb(70, 72, 84));
    for (int i = 0; i < 12; ++i) {
        const float x = static_cast<float>(i) / 12.f;
        p.Rect(x + 0.01f, road + carSize * 0.14f, x + 0.05f, road + carSize * 0.18f,
               Rgb(250, 250, 250));
    }
    // The car: body, cabin, window, wheels.
    const float cw = carSize * aspect;  // one car-height along x
    p.RoundRect(carAt.x - cw, carAt.y - carSize * 0.25f, carAt.x + cw, carAt.y + carSize * 0.2f,
                carSize * 0.08f, Rgb(230, 60, 60));
    p.RoundRect(carAt.x - cw * 0.5f, carAt.y - carSize * 0.55f, carAt.x + cw * 0.45f,
                carAt.y - carSize * 0.2f, carSize * 0.08f, Rgb(230, 60, 60));
    p.Rect(carAt.x - cw * 0.38f, carAt.y - carSize * 0.47f, carAt.x + cw * 0.33f,
           carAt.y - carSize * 0.26f, Rgb(180, 225, 250));
    for (float dx : {-0.6f, 0.6f}) {
        p.Ellipse(carAt.x + cw * dx, road, carSize * 0.2f * aspect, carSize * 0.2f,
                  Rgb(40, 40, 45));
        p.Ellipse(carAt.x + cw * dx, road, carSize * 0.09f * aspect, carSize * 0.09f,
                  Rgb(200, 200, 205));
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
        RoundPanel(panel, "Card", RectSpec::Centered({1240.f, 700.f}), pal::kPanel, 40.f);
    // The close button has the band above the picture to itself.
    Button& promo = StyledButton(card, "Promotion", "", RectSpec::Fill(30.f, 30.f, 30.f, 150.f),
                                 pal::kWhite, 40.f);
    Image& poster =
        MakeImage(promo.gameObject(), "Picture", RectSpec::Fill(), nullptr, pal::kWhite);
    poster.raycastTarget = false;
    GameObject& ribbon =
        RoundPanel(promo.gameObject(), "Ribbon", RectSpec::At(kTop, {0.f, -30.f}, {760.f, 110.f}),
                   pal::kPanel.WithAlpha(0.92f), 55.f);
    BoldLabel(ribbon, "Text", "Play our new racing game!", RectSpec::Fill(), 46.f, pal::kInk);
    GameObject& play =
        RoundPanel(promo.gameObject(), "PlayNow",
                   RectSpec::At(kBottom, {0.f, 30.f}, {420.f, 110.f}), pal::kGreen, 55.f);
    BoldLabel(play, "Text", "Play Now", RectSpec::Fill(), 52.f, pal::kWhite);
    Button& cross =
        StyledButton(card, "Close", "X", RectSpec::At(kTopRight, {-20.f, -20.f}, {110.f, 110.f}),
                     pal::kCoral, 60.f);

    // The banner in the gap between the day cards and the claim button, clear of both and of
    // the ad banner.
    GameObject& banner =
        Element(root, "bannerCP", RectSpec::At(kBottom, {0.f, 204.f}, {1100.f, 100.f}));
    Button& bannerButton = StyledButton(banner, "Banner", "", RectSpec::Fill(), pal::kWhite, 40.f);
    Image& bannerImage =
        MakeImage(bannerButton.gameObject(), "Picture", RectSpec::Fill(6.f), nullptr, pal::kWhite);
    bannerImage.raycastTarget = false;
    GameObject& plate = RoundPanel(bannerButton.gameObject(), "Plate",
                                   RectSpec::At(kLeft, {24.f, 0.f}, {660.f, 72.f}),
                                   pal::kPanel.WithAlpha(0.92f), 36.f);
    BoldLabel(plate, "Text", "New: Road racing - tap to play!", RectSpec::Fill(), 32.f, pal::kInk);
    banner.SetActive(false);
    panel.SetActive(false);

    w.Construct([&] {
        auto& cp = root.AddComponent<CrossPromotionManager>();
        cp.InterstitalCpImage =
            RoadPicture(590, 380, {0.5f, 0.68f}, 0.3f, "UI/CrossPromotionPanel");
        cp.bannerCPImage = RoadPicture(550, 66, {0.8f, 0.55f}, 0.5f, "UI/CrossPromotionBanner");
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

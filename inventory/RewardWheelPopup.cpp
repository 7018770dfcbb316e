// The reward wheel popup: a wheel of coin prizes that really turns, its pointer and labels,
// the claim and double buttons, and the countdown shown before the double's ad.

#include "inventory/BagScreens.h"

#include "ads/CountingAds.h"
#include "art/Pictures.h"
#include "art/UiStyle.h"
#include "data/EconomyRecords.h"
#include "inventory/RewardWheel.h"
#include "platform/engine/ui/Ui.h"
#include "ui/ButtonListener.h"
#include "ui/UIManager.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cmath>

namespace game::content {

using namespace engine::ui;
using engine::GameObject;
namespace pal = palette;

namespace {

constexpr float kWheelSize = 470.f;  // with its pointer, the height of the content

const std::array<glm::vec4, 4> kSegmentColors{Rgb(255, 138, 61), Rgb(61, 139, 255),
                                              Rgb(67, 196, 101), Rgb(155, 89, 182)};

// Angle of a picture point, degrees counter-clockwise from +x, in [0, 360).
float AngleOf(float u, float v) {
    // Picture rows grow downward, so v is negated to make angles grow counter-clockwise, as the
    // labels' sine and cosine positions do. The top centre (0.5, 0) gives 90; the bottom centre
    // (0.5, 1) gives -90, which the next line turns into 270.
    float a = glm::degrees(std::atan2(-(v - 0.5f), u - 0.5f));
    return a < 0.f ? a + 360.f : a;
}

std::shared_ptr<Sprite> WheelPicture(int segments) {
    Painter p(384, 384);
    const float share = 360.f / static_cast<float>(std::max(segments, 1));
    p.Shade([&](float u, float v) {
        const float r = std::hypot(u - 0.5f, v - 0.5f);
        // The tests run from the outside in and the first match wins, so their order matters: the
        // rim test placed before this one would also colour the corners outside the disc.
        if (r > 0.5f) return glm::vec4(0.f);
        if (r > 0.465f) return Rgb(250, 200, 60);  // golden rim
        if (r < 0.07f) return Rgb(255, 255, 255);  // hub
        if (r < 0.085f) return Rgb(60, 50, 45);
        const float a = AngleOf(u, v);
        const int i = static_cast<int>(a / share);
        // A thin white line between segments.
        const float edge =
            std::min(a - static_cast<float>(i) * share, static_cast<float>(i + 1) * share - a);
        // The edge distance is in degrees; times radians and r it becomes an arc length, so the
        // line keeps one width from hub to rim. The limit of 0.004 on each side of a border is
        // about 1.5 of the 384 pixels.
        if (edge * glm::radians(1.f) * r < 0.004f) return Rgb(255, 255, 255);
        return kSegmentColors[static_cast<size_t>(i) % kSegmentColors.size()];
    });
    // Studs on the rim.
    for (int k = 0; k < segments; ++k) {
        // Each stud sits on a border between segments, in the middle of the rim (0.465 to 0.5);
        // the sine is subtracted because v grows downward.
        const float a = glm::radians(static_cast<float>(k) * share);
        p.Ellipse(0.5f + 0.482f * std::cos(a), 0.5f - 0.482f * std::sin(a), 0.012f, 0.012f,
                  Rgb(255, 255, 255));
    }
    return std::move(p).ToSprite("UI/Wheel");
}

std::shared_ptr<Sprite> PointerPicture() {
    Painter p(64, 80);
    // A downward arrow with a dark outline.
    p.Fill([](float u, float v) { return v >= 0.f && std::abs(u - 0.5f) <= 0.5f * (1.f - v); },
           Rgb(60, 50, 45));
    // The red shape is the dark one drawn 0.07 narrower on each side and starting 0.06 lower,
    // which leaves the outline: halfway down, at v 0.5, the dark half-width is 0.25 and the red
    // one 0.18.
    p.Fill([](float u,
              float v) { return v >= 0.06f && std::abs(u - 0.5f) <= 0.5f * (1.f - v) - 0.07f; },
           Rgb(230, 60, 70));
    p.Ellipse(0.5f, 0.22f, 0.12f, 0.1f, Rgb(255, 255, 255));
    return std::move(p).ToSprite("UI/WheelPointer");
}

// Gives the coin prizes in the asset's order, which becomes their order round the wheel. A missing
// asset or an empty list falls back to eight fixed prizes, so the result is never empty and the
// popup can divide 360 by its size.
std::vector<int> WheelPrizes(engine::Engine& eng) {
    std::vector<int> prizes;
    if (auto e =
            eng.resources().LoadAsset<StoreItemsScriptableObject>("StoreItemsScriptableObject"))
        for (auto& r : e->EconomyData.earnableItems.WheelRewards) prizes.push_back(r.Coin);
    if (prizes.empty()) prizes = {10, 20, 50, 100, 25, 75, 150, 200};
    return prizes;
}

GameObject& BuildCountdown(GameObject& root, rewardWheel& wheel) {
    GameObject& shade = Panel(root, "AdCountdown", RectSpec::Fill(), pal::kShade);
    GameObject& card = RoundPanel(shade, "Card", RectSpec::Centered({620.f, 460.f}), pal::kPanel);
    BoldLabel(card, "Title", "Your ad starts in", RectSpec::At(kTop, {0.f, -40.f}, {560.f, 80.f}),
              52.f, pal::kInk);
    GameObject& ring = RoundPanel(card, "Ring", RectSpec::Centered({220.f, 220.f}, {0.f, -40.f}),
                                  pal::kSun, 110.f);
    Text& count = BoldLabel(ring, "Count", "3", RectSpec::Fill(), 130.f, pal::kInk);
    root.world().Construct([&] {
        auto& c = shade.AddComponent<CountingAds>();
        c.countingtext = engine::Handle<Text>(&count);
        c.Adscall.AddPersistentListener(&wheel, &rewardWheel::ShowDoubleAd);
    });
    shade.SetActive(false);
    return shade;
}

}  // namespace

GameObject& BuildRewardWheelPopup(GameObject& popups, UIManager& ui) {
    engine::World& w = popups.world();
    auto p = PopupScreen(popups, "Rewards", "Lucky Wheel", {1400.f, 880.f}, pal::kSun);
    const std::vector<int> prizes = WheelPrizes(w.engine());
    const int n = static_cast<int>(prizes.size());
    const float share = 360.f / static_cast<float>(n);

    // Made first because the segments, the spinner, the button listeners and the countdown all
    // refer to it; its own handles are filled at the end, once their targets exist.
    rewardWheel* reward = nullptr;
    w.Construct([&] { reward = &p.root->AddComponent<rewardWheel>(); });

    // The wheel and its pointer, on the left of the content.
    GameObject& stand =
        Element(*p.content, "WheelStand",
                RectSpec::At(kLeft, {40.f, -10.f}, {kWheelSize, kWheelSize + 60.f}));
    // Centred on its own pivot, so it turns in place.
    Image& disc =
        MakeImage(stand, "Wheel", RectSpec::Centered({kWheelSize, kWheelSize}, {0.f, -30.f}),
                  WheelPicture(n), pal::kWhite);
    GameObject& wheelGo = disc.gameObject();
    Spinner* spinner = nullptr;
    std::vector<engine::Handle<Text>> labels;
    std::vector<engine::Handle<wheelItem>> segments;
    for (int i = 0; i < n; ++i) {
        // The middle of segment i, matching the slice WheelPicture paints: with 8 prizes, segment
        // 0 covers 0 to 45 degrees and its label sits at 22.5.
        const float a = (static_cast<float>(i) + 0.5f) * share;
        // The object's name is read as the prize, so it has to stay a plain decimal number; the
        // label below is a separate text made from the same value.
        GameObject& seg =
            Element(wheelGo, std::to_string(prizes[static_cast<size_t>(i)]), RectSpec::Fill());
        const float r = kWheelSize * 0.31f;  // clear of the pointer's tip
        Text& label = BoldLabel(seg, "Label", std::to_string(prizes[static_cast<size_t>(i)]),
                                RectSpec::Centered({150.f, 70.f}, {r * std::cos(glm::radians(a)),
                                                                   r * std::sin(glm::radians(a))}),
                                44.f, pal::kWhite);
        // Turns the text so its top faces outward: a label at 90 degrees, at the wheel's top,
        // stays upright, and the one at 22.5 is turned by -67.5.
        label.gameObject().transform().localRotation =
            glm::angleAxis(glm::radians(a - 90.f), glm::vec3(0.f, 0.f, 1.f));
        // Labels and segments are added in the same pass, so one index means the same slice in
        // both lists and in the picture.
        labels.push_back(engine::Handle<Text>(&label));
        w.Construct([&] {
            auto& item = seg.AddComponent<wheelItem>();
            item._rewardWheel = engine::Handle<rewardWheel>(reward);
            segments.push_back(engine::Handle<wheelItem>(&item));
        });
    }
    // A child of the stand and not of the wheel, so it stays put while the wheel turns.
    Image& pointer = MakeImage(stand, "Pointer", RectSpec::At(kTop, {0.f, 0.f}, {80.f, 100.f}),
                               PointerPicture(), pal::kWhite);
    pointer.raycastTarget = false;

    // The result and the buttons on the right.
    GameObject& side =
        Element(*p.content, "Side", RectSpec::At(kRight, {-20.f, 0.f}, {620.f, 540.f}));
    BoldLabel(side, "Hint", "Spin the wheel and win coins!",
              RectSpec::At(kTop, {0.f, 0.f}, {620.f, 70.f}), 40.f, pal::kInk);
    // The win, on one line of its own between the hint and the spin key.
    Text& result = BoldLabel(side, "ResultText", "",
                             RectSpec::At(kTop, {0.f, -80.f}, {620.f, 130.f}), 52.f, pal::kOrange);
    Button& spin = StyledButton(
        side, "Spin", "Spin", RectSpec::Centered({360.f, 130.f}, {0.f, -80.f}), pal::kGreen, 64.f);

    // Added after the loop because the spinner gets copies of both lists; an entry added to the
    // local ones later would not reach it.
    w.Construct([&] {
        spinner = &wheelGo.AddComponent<Spinner>();
        spinner->WheelValues = labels;
        spinner->Segments = segments;
        spinner->Pointer = engine::Handle<GameObject>(&pointer.gameObject());
        spinner->RewardWheel = engine::Handle<rewardWheel>(reward);
    });
    spin.onClick.AddPersistentListener(spinner, &Spinner::SpinNow);

    Button& collect = RowButton(p, "Collect", "Collect", pal::kGreen);
    collect.onClick.AddPersistentListener(reward, &rewardWheel::SendSpinReward);
    Button& twice = RowButton(p, "Coin2x", "2x Reward", pal::kPurple);
    twice.onClick.AddPersistentListener(reward, &rewardWheel::DoubleTheReward);
    Button& close = RowButton(p, "Close", "Close", pal::kCoral);
    w.Construct([&] { close.gameObject().AddComponent<CloseOnClick>(); });

    GameObject& countdown = BuildCountdown(*p.root, *reward);
    reward->Wheel = engine::Handle<Spinner>(spinner);
    reward->ClaimButton = engine::Handle<Button>(&collect);
    reward->SpinButton = engine::Handle<Button>(&spin);
    reward->ResultText = engine::Handle<Text>(&result);
    reward->Countdown = engine::Handle<GameObject>(&countdown);

    ui.Coin2xObject = engine::Handle<GameObject>(&twice.gameObject());
    // This is the whole popup's root, not the wheel object that carries the Spinner component.
    ui.Spinner = engine::Handle<GameObject>(p.root);
    return *p.root;
}

}  // namespace game::content

/*
 * Builds the character store's menu screen and binds its controls to the components that act on
 * them. The male and female buttons call PlayerSelection, the buy, select and ad buttons call
 * StoreUIManager, and Next calls the UIManager passed in. StoreUIManager also receives handles to
 * the tab column, the card grid and its three action buttons. A joystick pad feeds
 * CharacterRotationInStore, which turns the preview model.
 */
#include "inventory/CharacterStoreScreen.h"

#include "art/UiStyle.h"
#include "economy/ShopScreen.h"
#include "economy/StoreUIManager.h"
#include "inventory/CharacterStore.h"
#include "ui/ButtonListener.h"
#include "ui/ModeSelection.h"
#include "ui/UIManager.h"

namespace game::content {

using namespace engine::ui;
using engine::GameObject;
namespace pal = palette;

// Returns the screen's root for the caller to complete: the preview switch has no Preview yet and
// the turntable no character. Both leave the model alone while those handles are empty.
GameObject& BuildCharacterStoreScreen(GameObject& menus, UIManager& ui) {
    GameObject& root = MenuScreen(menus, "PlayerSelection", "Your Character");
    // The middle stays open: the preview character stands there in 3D.
    root.GetComponent<Image>()->color = pal::kSky.WithAlpha(0.f);
    // A shorter title, clear of the male / female choice at its right.
    if (auto* title = root.Find("Title")) {
        auto* rt = title->GetComponent<RectTransform>();
        rt->sizeDelta.x = 780.f;
        rt->anchoredPosition.x = -90.f;
        title->GetComponent<Text>()->wrap = false;
    }

    // The chooser is created ahead of the buttons because their listeners are bound to this very
    // component.
    PlayerSelection* chooser = nullptr;
    root.world().Construct([&] { chooser = &root.AddComponent<PlayerSelection>(); });
    // As wide as the items panel below and with the same right offset, so the two line up. The
    // buttons need 260 + 20 + 260 = 540 of the 590 units.
    GameObject& gender =
        Element(root, "Gender", RectSpec::At(kTopRight, {-48.f, -186.f}, {590.f, 90.f}));
    root.world().Construct([&] {
        auto& h = gender.AddComponent<HorizontalLayoutGroup>();
        h.childAlignment = TextAnchor::MiddleCenter;
        h.spacing = 20.f;
    });
    StyledButton(gender, "Male", "Male", RectSpec::Centered({260.f, 86.f}), pal::kBlue, 40.f)
        .onClick.AddPersistentListener(chooser, &PlayerSelection::MaleSelected);
    StyledButton(gender, "Female", "Female", RectSpec::Centered({260.f, 86.f}), pal::kCoral, 40.f)
        .onClick.AddPersistentListener(chooser, &PlayerSelection::FemaleSelected);

    // Short enough to leave the keys below room above the banner.
    GameObject& tabs = TabColumn(root, RectSpec::At(kTopLeft, {48.f, -300.f}, {330.f, 500.f}));
    GameObject& items = RoundPanel(
        root, "ItemsPanel", RectSpec::At(kTopRight, {-48.f, -300.f}, {590.f, 500.f}), pal::kPanel);
    // The 20 unit margin leaves 550 by 460 inside the panel. Two cards of 250 side by side leave
    // 50 for gaps, so wider cards or a third column would not fit.
    GameObject& cards = Grid(items, "Cards", RectSpec::Fill(20.f), {250.f, 220.f}, 2);

    StoreUIManager& screen = AddScreen(root, true);
    screen.LeftTab = engine::Handle<GameObject>(&tabs);
    // The handle points to the grid inside the panel, not to the panel, so the cards' parent is
    // what the store screen gets.
    screen.RightTab = engine::Handle<GameObject>(&cards);

    // Buy (price with its mark), Select and Ad, under the cards.
    const RectSpec actionRect = RectSpec::At(kBottomRight, {-390.f, 56.f}, {330.f, 110.f});
    Button& buy = StyledButton(root, "BuyButton", "", actionRect, pal::kGreen);
    BoldLabel(buy.gameObject(), "Caption", "Buy", RectSpec::Fill(30.f, 0.f, 150.f, 0.f), 46.f,
              pal::kWhite, TextAnchor::MiddleLeft);
    BoldLabel(buy.gameObject(), "Price", "", RectSpec::At(kRight, {-26.f, 0.f}, {110.f, 80.f}),
              44.f, pal::kWhite, TextAnchor::MiddleRight);
    // The coin and gem marks share one place beside the price, so only one of them can be readable
    // at a time.
    Badge(buy.gameObject(), "CoinIcon", "$", RectSpec::At(kRight, {-140.f, 0.f}, {44.f, 44.f}),
          pal::kSun);
    Badge(buy.gameObject(), "GemIcon", "G", RectSpec::At(kRight, {-140.f, 0.f}, {44.f, 44.f}),
          pal::kPurple);
    Button& select = StyledButton(root, "SelectButton", "Select", actionRect, pal::kBlue);
    Button& ad = StyledButton(root, "AdButton", "Watch Ad", actionRect, pal::kPurple);
    buy.onClick.AddPersistentListener(&screen, &StoreUIManager::BuyButtonPressed);
    select.onClick.AddPersistentListener(&screen, &StoreUIManager::SelectButtonPressed);
    ad.onClick.AddPersistentListener(&screen, &StoreUIManager::AdButtonPressed);
    screen.BuyButton = engine::Handle<Button>(&buy);
    screen.SelectButton = engine::Handle<Button>(&select);
    screen.AdButton = engine::Handle<Button>(&ad);
    // All three buttons lie on the same rectangle, so they start hidden; showing two together
    // would stack them.
    for (Button* b : {&buy, &select, &ad}) b->gameObject().SetActive(false);

    // Drag left or right to turn the character.
    GameObject& pad =
        RoundPanel(root, "Joystick", RectSpec::At(kBottomLeft, {368.f, 56.f}, {280.f, 110.f}),
                   pal::kPanel.WithAlpha(0.85f), 60.f);
    // The arrows at the ends, the word on the knob: nothing of the hint hides under it.
    Label(pad, "Hint", "<", RectSpec::At(kLeft, {22.f, 0.f}, {40.f, 80.f}), 40.f,
          pal::kInk.WithAlpha(0.6f));
    Label(pad, "HintRight", ">", RectSpec::At(kRight, {-22.f, 0.f}, {40.f, 80.f}), 40.f,
          pal::kInk.WithAlpha(0.6f));
    GameObject& knob =
        RoundPanel(pad, "Knob", RectSpec::Centered({110.f, 90.f}), pal::kOrange, 45.f);
    // The knob and its word let the pointer through, so a press on them reaches the pad, which
    // carries the Joystick. At rest the knob covers 85 to 195 of the pad's 280 units, clear of the
    // arrows, which end 62 from either side.
    knob.GetComponent<Image>()->raycastTarget = false;
    BoldLabel(knob, "Text", "Turn", RectSpec::Fill(), 30.f, pal::kWhite).raycastTarget = false;
    root.world().Construct([&] {
        auto& stick = pad.AddComponent<Joystick>();
        stick.knob = engine::Handle<RectTransform>(knob.GetComponent<RectTransform>());
        root.AddComponent<CharacterPreviewSwitch>();
        // The character is set later, so Awake may find none to read angles from. Whoever sets it
        // then has to call TakeInitialRotation, or disabling the pad would turn the model to zero
        // angles.
        auto& turn = pad.AddComponent<CharacterRotationInStore>();
        turn.joystick = engine::Handle<Joystick>(&stick);
        // At full deflection this is 3 degrees per call, or 120 calls for a whole turn.
        turn.speed = 3.f;
    });

    // Levels ends at 48 + 300 = 348 from the left and the joystick pad begins at 368, so widening
    // either one uses up the 20 units between them.
    Button& levels =
        StyledButton(root, "Levels", "Levels",
                     RectSpec::At(kBottomLeft, {48.f, 56.f}, {300.f, 110.f}), pal::kOrange);
    OpensMenu(levels, Menus::LevelSelection);
    Button& next =
        StyledButton(root, "Next", "Next",
                     RectSpec::At(kBottomRight, {-48.f, 56.f}, {300.f, 110.f}), pal::kGreen);
    next.onClick.AddPersistentListener(&ui, &UIManager::PlayerSelection_NextButton);
    return root;
}

}  // namespace game::content

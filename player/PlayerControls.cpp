#include "player/PlayerControls.h"

#include "art/UiStyle.h"
#include "core/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Ui.h"
#include "ui/UIManager.h"

#include <string>

namespace game::content {

namespace {

// Under the menus and the message box (canvas "GameUI", order 10).
constexpr int kControlsSortingOrder = 5;

engine::GameObject& VirtualButton(engine::GameObject& parent, const char* name, const char* button,
                                  glm::vec2 position, engine::Color color) {
    using namespace engine::ui;
    Button& b = StyledButton(parent, name, button,
                             RectSpec::At(kBottomRight, position, {300.f, 130.f}), color);
    engine::Engine* eng = &parent.world().engine();
    const std::string virtualName = button;
    b.onClick.AddListener([eng, virtualName] {
        // Down and up together: the press is seen as "down" on exactly one frame.
        eng->input().SetButton(virtualName, true);
        eng->input().SetButton(virtualName, false);
    });
    b.gameObject().SetActive(false);
    return b.gameObject();
}

}  // namespace

PlayerControls BuildPlayerControls(engine::GameObject& player) {
    using namespace engine::ui;
    engine::World& w = player.world();
    PlayerControls c;
    w.Construct([&] {
        engine::GameObject& canvas = MakeCanvas(w, "PlayerControls", kControlsSortingOrder);
        canvas.SetParent(&player, false);
        c.canvas = &canvas;
        // A small ring with a dot marks the centre of the screen, where the look ray points.
        // Shown only: a tap on what lies under it reaches the world.
        for (engine::GameObject* mark :
             {&RoundPanel(canvas, "Crosshair", RectSpec::Centered({28.f, 28.f}),
                          engine::Color{1.f, 1.f, 1.f, 0.85f}, 14.f),
              &RoundPanel(canvas, "CrosshairDot", RectSpec::Centered({10.f, 10.f}),
                          engine::Color{0.f, 0.f, 0.f, 0.7f}, 5.f)})
            for (auto* g : mark->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
        c.actionButton =
            &VirtualButton(canvas, "ActionButton", "Action", {-60.f, 405.f}, palette::kGreen);
        c.placeButton =
            &VirtualButton(canvas, "PlaceButton", "Place", {-60.f, 260.f}, palette::kBlue);
        // The lowest keys stand above the ad banner's strip (the lowest 112 units) whether it
        // shows or not, so nothing jumps when it comes; the top one stays below where the
        // register's total shows from the cashier's spot.
        c.dropButton =
            &VirtualButton(canvas, "DropButton", "Drop", {-60.f, 115.f}, palette::kCoral);
        // Left of the round touch buttons, which fill the lower right corner.
        c.talkButton = &VirtualButton(canvas, "TalkButton", "Talk", {-560.f, 115.f}, palette::kSun);
        auto& giveWay = canvas.AddComponent<TouchButtonsGiveWay>();
        for (engine::GameObject* b : {c.actionButton, c.placeButton, c.dropButton})
            giveWay.Buttons.emplace_back(b);
    });
    return c;
}

void TouchButtonsGiveWay::LateUpdate() {
    // They also wait while a screen is over the store: the walk's keys are no use there.
    const UIManager* ui = UIManager::instance.get();
    const bool screenUp = ui && GamePlayManager::instance && !ui->WalkingTheStore();
    const bool away = engine().app().touchControls || screenUp;
    if (away == hidden) return;
    hidden = away;
    for (const auto& h : Buttons) {
        engine::GameObject* b = h.get();
        if (!b) continue;
        auto* group = b->GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = &b->AddComponent<engine::ui::CanvasGroup>();
        group->alpha = hidden ? 0.f : 1.f;
        group->blocksRaycasts = !hidden;
        group->interactable = !hidden;
    }
}

}  // namespace game::content

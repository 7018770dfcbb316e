// The checkout counter: a long counter between the customers' queue (west) and the cashier
// (east), with the goods' scan points on the customers' side, the scanner in the middle, the
// register and the receipt printer towards the back and the card terminal at the front.

#include "art/Shapes.h"
#include "checkout/CheckoutContent.h"
#include "art/Colour.h"

#include "checkout/CashDrawer.h"
#include "checkout/Cashier.h"
#include "checkout/CashierStation.h"
#include "checkout/ItemScanner.h"
#include "art/UiStyle.h"
#include "data/ShopItem.h"
#include "ui/UIManager.h"

#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Ui.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Physics.h"
#include "platform/scene/WorldLabel.h"

namespace game::content {

namespace {

using engine::GameObject;
using engine::PrimitiveShape;
namespace ui = engine::ui;

constexpr glm::vec4 kLcdGreen = Rgb(120, 255, 140);
constexpr glm::vec4 kScreen = Rgb(18, 28, 24);
constexpr float kCounterTop = 0.92f;
// Labels read by the cashier, who looks west (along -x) from behind the counter: a label reads
// for a viewer looking along its forward axis, so its backing lies on its +forward side.
constexpr float kCashierYaw = -90.f;
// Its screen (+x) turned a little from the cashier's side towards the entrance, so it reads
// from all round the cashier's zone and from the far end of the counter.
constexpr float kRegisterYaw = 10.f;

// The receipt: a paper this wide, its four columns of letters this high.
constexpr float kReceiptWidth = 0.36f;
constexpr float kReceiptLetter = 0.022f;
struct ReceiptColumn {
    const char* name;
    float centre;  // along the paper, from its middle
    engine::Handle<ui::Text> CashierItem::*label;
};
constexpr ReceiptColumn kReceiptColumns[] = {
    {"Title", -0.11f, &CashierItem::Title},
    {"ProductAmount", -0.035f, &CashierItem::ProductAmount},
    {"Price", 0.035f, &CashierItem::Price},
    {"Total", 0.115f, &CashierItem::Total}};

GameObject& Object(GameObject& parent, const std::string& name, glm::vec3 at) {
    auto& go = parent.world().CreateObject(name, &parent);
    go.transform().setLocalPosition(at);
    return go;
}

void Solid(GameObject& go, glm::vec3 center, glm::vec3 size) {
    auto& c = go.AddComponent<engine::BoxCollider>();
    c.setCenter(center);
    c.setSize(size);
}

// A world-space label (with its ui::Text, so code and scripts read it as a text label).
ui::Text& WorldText(GameObject& parent, const std::string& name, glm::vec3 at,
                    const std::string& text, float size, glm::vec4 color, float pitch = 0.f) {
    auto& go = Object(parent, name, at);
    go.transform().setLocalRotation(engine::QuatFromEuler({pitch, kCashierYaw, 0.f}));
    auto& t = go.AddComponent<ui::Text>();
    t.text = text;
    auto& l = go.AddComponent<engine::WorldLabel>();
    l.size = size;
    l.color = color;
    return t;
}

void BuildReceiptLine(GameObject& root) {
    auto& item = root.AddComponent<CashierItem>();
    const glm::vec4 ink = Rgb(40, 40, 50);
    // Columns along the paper, as the cashier sees it (its right is local +z), each centred in
    // a slot wide enough for the longest good's name and a price of five characters.
    for (const ReceiptColumn& col : kReceiptColumns)
        item.*col.label = engine::Handle<ui::Text>(
            &WorldText(root, col.name, {0.f, 0.f, col.centre}, "", kReceiptLetter, ink));
}

struct Built {
    CashierMachine* machine = nullptr;
    GameObject* receiptLines = nullptr;
    GameObject* receiptPaper = nullptr;
    GameObject* terminalHint = nullptr;
};

void BuildRegister(GameObject& counter, glm::vec3 at, Built& out) {
    auto& reg = Object(counter, "Register", at);
    reg.transform().setLocalRotation(engine::QuatFromEuler({0.f, kRegisterYaw, 0.f}));
    auto& m = reg.AddComponent<CashierMachine>();
    out.machine = &m;
    // Body, cash drawer and key block.
    Draw(reg, PrimitiveShape::Box, Rgb(60, 64, 72), {0.f, 0.07f, 0.f}, {0.42f, 0.14f, 0.46f});
    Draw(reg, PrimitiveShape::Box, Rgb(85, 90, 100), {0.12f, 0.05f, 0.f}, {0.2f, 0.06f, 0.44f});
    Draw(reg, PrimitiveShape::Box, Rgb(200, 170, 60), {0.225f, 0.05f, 0.f}, {0.01f, 0.02f, 0.12f});
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            Draw(reg, PrimitiveShape::Box, c == 3 ? Rgb(220, 80, 70) : Rgb(225, 225, 230),
                 {0.14f - 0.05f * static_cast<float>(r), 0.15f,
                  -0.12f + 0.06f * static_cast<float>(c)},
                 {0.035f, 0.02f, 0.045f});
    Solid(reg, {0.f, 0.2f, 0.f}, {0.42f, 0.4f, 0.46f});
    // The cashier's screen, leaning back, with three displays.
    auto& screen = Object(reg, "Screen", {-0.08f, 0.34f, 0.f});
    screen.transform().setLocalRotation(engine::QuatFromEuler({0.f, 0.f, 20.f}));
    Draw(screen, PrimitiveShape::Box, Rgb(45, 48, 55), {0.f, 0.f, 0.f}, {0.05f, 0.34f, 0.5f});
    Draw(screen, PrimitiveShape::Box, kScreen, {0.027f, 0.f, 0.f}, {0.005f, 0.3f, 0.46f});
    Draw(reg, PrimitiveShape::Box, Rgb(45, 48, 55), {-0.08f, 0.19f, 0.f}, {0.04f, 0.1f, 0.08f});
    const glm::vec3 face = screen.transform().localPosition;
    auto row = [&](const char* caption, const char* name, float y, float size) {
        // Leaning like the screen: a row y up the screen moves back (-x) as it rises.
        const glm::vec3 p = face + glm::vec3(0.035f - y * 0.36f, y, 0.f);
        WorldText(reg, std::string(name) + "Caption", p + glm::vec3(0.f, 0.f, -0.16f), caption,
                  0.03f, Rgb(150, 220, 160), 20.f);
        return &WorldText(reg, name, p + glm::vec3(0.f, 0.f, 0.07f), "$ 0", size, kLcdGreen, 20.f);
    };
    m.CostPriceText = engine::Handle<ui::Text>(row("COST", "CostPriceText", 0.095f, 0.05f));
    m.SalePriceText = engine::Handle<ui::Text>(row("PRICE", "SalePriceText", 0.015f, 0.05f));
    // The total, the one the terminal wants, in the biggest letters.
    m.TotalAmountText = engine::Handle<ui::Text>(row("TOTAL", "TotalAmountText", -0.085f, 0.075f));
    // The top display on its pole at the back corner, beyond the screen from the cashier: the
    // price just scanned, then the total.
    auto& pole = Object(reg, "TopDisplay", {-0.16f, 0.f, 0.2f});
    Draw(pole, PrimitiveShape::Cylinder, Rgb(80, 84, 92), {0.f, 0.32f, 0.f}, {0.03f, 0.34f, 0.03f});
    Draw(pole, PrimitiveShape::Box, Rgb(40, 42, 48), {0.f, 0.52f, 0.f}, {0.08f, 0.1f, 0.3f});
    Draw(pole, PrimitiveShape::Box, kScreen, {0.041f, 0.52f, 0.f}, {0.004f, 0.08f, 0.27f});
    m.SalePriceMachineTopText = engine::Handle<ui::Text>(&WorldText(
        pole, "SalePriceMachineTopText", {0.046f, 0.52f, 0.f}, "$ 0", 0.06f, Rgb(255, 200, 80)));
}

void BuildTerminal(GameObject& counter, glm::vec3 at, Built& out, CashierMachine& m) {
    auto& term = Object(counter, "CardTerminal", at);
    term.transform().setLocalRotation(engine::QuatFromEuler({0.f, 0.f, 25.f}));
    Draw(term, PrimitiveShape::Box, Rgb(35, 38, 46), {0.f, 0.03f, 0.f}, {0.16f, 0.04f, 0.1f});
    Draw(term, PrimitiveShape::Box, Rgb(150, 200, 230), {-0.03f, 0.052f, 0.f},
         {0.06f, 0.004f, 0.08f});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            Draw(term, PrimitiveShape::Box,
                 r == 3 && c == 2 ? Rgb(70, 190, 90) : Rgb(200, 200, 210),
                 {0.02f + 0.016f * static_cast<float>(r), 0.052f,
                  -0.025f + 0.025f * static_cast<float>(c)},
                 {0.012f, 0.004f, 0.018f});
    Solid(term, {0.f, 0.03f, 0.f}, {0.16f, 0.06f, 0.1f});
    // Its display shows the total to charge; a card waits in its slot.
    m.PosPriceText = engine::Handle<ui::Text>(&WorldText(
        counter, "PosPriceText", at + glm::vec3(0.05f, 0.2f, 0.f), "$ 0", 0.04f, Rgb(20, 60, 120)));
    auto& sign = Object(counter, "PosScreen", at + glm::vec3(0.04f, 0.2f, 0.f));
    Draw(sign, PrimitiveShape::Box, Rgb(190, 225, 245), {}, {0.01f, 0.07f, 0.2f});
    Draw(sign, PrimitiveShape::Cylinder, Rgb(35, 38, 46), {0.f, -0.09f, 0.f},
         {0.015f, 0.12f, 0.015f});
    auto& card = Object(term, "Card", {-0.08f, 0.06f, 0.f});
    Draw(card, PrimitiveShape::Box, Rgb(240, 170, 40), {}, {0.05f, 0.003f, 0.08f},
         {0.f, 0.f, 70.f});
    // The hint: a glowing ring around the terminal during the first sales.
    auto& hint = Object(term, "Hint", {0.f, 0.01f, 0.f});
    Draw(hint, PrimitiveShape::Cylinder, Rgb(255, 220, 60), {}, {0.24f, 0.01f, 0.24f}).castShadows =
        false;
    hint.SetActive(false);
    out.terminalHint = &hint;
}

void BuildReceipt(GameObject& counter, glm::vec3 at, Built& out) {
    auto& printer = Object(counter, "ReceiptPrinter", at);
    Draw(printer, PrimitiveShape::Box, Rgb(235, 235, 240), {0.f, 0.05f, 0.f}, {0.16f, 0.1f, 0.16f});
    Draw(printer, PrimitiveShape::Box, Rgb(40, 40, 45), {-0.02f, 0.101f, 0.f},
         {0.02f, 0.003f, 0.12f});
    Solid(printer, {0.f, 0.05f, 0.f}, {0.16f, 0.1f, 0.16f});
    // The paper rises from the printer, facing the cashier.
    auto& paper = Object(printer, "Paper", {-0.02f, 0.1f, 0.f});
    Draw(paper, PrimitiveShape::Box, Rgb(252, 252, 246), {0.f, 0.17f, 0.f},
         {0.004f, 0.34f, kReceiptWidth});
    WorldText(paper, "Header", {0.004f, 0.315f, 0.f}, "RECEIPT", 0.03f, Rgb(40, 40, 50));
    auto& lines = Object(paper, "Lines", {0.004f, 0.27f, 0.f});
    out.receiptLines = &lines;
    out.receiptPaper = &paper;
}

void BuildDrawer(GameObject& canvas);

// Where the keypad stands: on the left beside the HUD's keys, or at the lower right.
ui::RectSpec KeypadPlace(bool left) {
    return left ? ui::RectSpec::At(ui::kBottomLeft, {290.f, 60.f}, {560.f, 860.f})
                : ui::RectSpec::At(ui::kBottomRight, {-60.f, 60.f}, {560.f, 860.f});
}

// The on-screen keypad of the card terminal: shown when a sale waits for its amount.

POS& BuildKeypad(engine::World& w) {
    namespace pal = palette;
    // Over the tutorial's hints (order 20): while the total is typed the keypad is what counts.
    GameObject& canvas = ui::MakeCanvas(w, "PosTerminal", 21);
    w.Construct([&] { canvas.AddComponent<TerminalGivesWay>(); });
    GameObject& body =
        // Away from the register's total, so it stays in sight while it is typed (the total is
        // on the right of the cashier's view; KeypadKeepsClear follows it).
        RoundPanel(canvas, "POS", KeypadPlace(true), engine::Color{0.15f, 0.16f, 0.2f, 0.96f},
                   40.f);
    BoldLabel(body, "Title", "CARD TERMINAL",
              ui::RectSpec::At(ui::kTop, {0.f, -20.f}, {500.f, 60.f}), 34.f, pal::kWhite);
    GameObject& lcd =
        RoundPanel(body, "Display", ui::RectSpec::At(ui::kTop, {0.f, -90.f}, {480.f, 120.f}),
                   engine::Color{0.72f, 0.86f, 0.72f, 1.f}, 16.f);
    ui::Label(lcd, "Hint", "Type the total",
              ui::RectSpec::At(ui::kTopLeft, {16.f, -6.f}, {440.f, 36.f}), 26.f,
              engine::Color{0.2f, 0.3f, 0.2f, 1.f}, ui::TextAnchor::MiddleLeft);
    ui::Text& entry = BoldLabel(
        lcd, "DigetAreaText", "", ui::RectSpec::At(ui::kBottomRight, {-16.f, 8.f}, {440.f, 72.f}),
        60.f, engine::Color{0.05f, 0.1f, 0.05f, 1.f}, ui::TextAnchor::MiddleRight);
    GameObject& keys =
        ui::Element(body, "Keys", ui::RectSpec::At(ui::kTop, {0.f, -230.f}, {480.f, 470.f}));
    auto& pos = body.AddComponent<POS>();
    body.AddComponent<ui::CanvasGroup>();  // faded out while a message is read
    pos.DigetAreaText = engine::Handle<ui::Text>(&entry);
    const char* labels[4][3] = {
        {"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {".", "0", "Del"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            const std::string label = labels[r][c];
            const bool del = label == "Del";
            auto& b = StyledButton(
                keys, "Key" + label, label,
                ui::RectSpec::At(ui::kTopLeft,
                                 {static_cast<float>(c) * 165.f, -static_cast<float>(r) * 118.f},
                                 {150.f, 104.f}),
                del ? pal::kCoral : pal::kPanelSoft, 52.f);
            engine::Handle<POS> h(&pos);
            if (del)
                b.onClick.AddListener([h] {
                    if (POS* p = h.get()) p->remove();
                });
            else
                b.onClick.AddListener([h, label] {
                    if (POS* p = h.get()) p->Type(label);
                });
        }
    auto& ok =
        StyledButton(body, "OK", "OK", ui::RectSpec::At(ui::kBottom, {0.f, 30.f}, {480.f, 110.f}),
                     pal::kGreen, 60.f);
    pos.OKButton = engine::Handle<ui::Button>(&ok);
    body.SetActive(false);
    BuildDrawer(canvas);
    return pos;
}

// The drawer for cash customers: what was given, the total, the change counted, a key per
// note and coin, Clear and Give. It stands where the terminal stands (a sale uses one).
void BuildDrawer(GameObject& canvas) {
    namespace pal = palette;
    GameObject& body = RoundPanel(
        canvas, "CashDrawer", KeypadPlace(true),
        engine::Color{0.2f, 0.17f, 0.12f, 0.96f}, 40.f);
    BoldLabel(body, "Title", "CASH DRAWER", ui::RectSpec::At(ui::kTop, {0.f, -20.f}, {500.f, 60.f}),
              34.f, pal::kWhite);
    auto& drawer = body.AddComponent<CashDrawer>();
    body.AddComponent<ui::CanvasGroup>();
    const char* rows[] = {"Given", "Total", "Change"};
    for (int i = 0; i < 3; ++i) {
        ui::Text& t = BoldLabel(
            body, std::string(rows[i]) + "Text", "",
            ui::RectSpec::At(ui::kTopLeft, {40.f, -90.f - 56.f * static_cast<float>(i)}, {480.f, 52.f}),
            i == 2 ? 44.f : 34.f, i == 2 ? pal::kSun : pal::kWhite, ui::TextAnchor::MiddleLeft);
        (i == 0 ? drawer.GivenText : i == 1 ? drawer.TotalText : drawer.ChangeText) =
            engine::Handle<ui::Text>(&t);
    }
    GameObject& keys =
        ui::Element(body, "Keys", ui::RectSpec::At(ui::kTop, {0.f, -270.f}, {480.f, 360.f}));
    engine::Handle<CashDrawer> h(&drawer);
    for (size_t k = 0; k < CashDrawer::kDenominations.size(); ++k) {
        const money::Cents cents = CashDrawer::kDenominations[k];
        const std::string face = cents < 100 ? std::to_string(cents) + "c" : "$" + std::to_string(cents / 100);
        auto& b = StyledButton(
            keys, "Cash" + std::to_string(cents), face,
            ui::RectSpec::At(ui::kTopLeft,
                             {static_cast<float>(k % 3) * 165.f, -static_cast<float>(k / 3) * 118.f},
                             {150.f, 104.f}),
            cents < 100 ? pal::kSun : pal::kGreen, 44.f);
        b.onClick.AddListener([h, cents] {
            if (CashDrawer* d = h.get()) d->Add(static_cast<int>(cents));
        });
    }
    auto& clear = StyledButton(body, "Clear", "Clear",
                               ui::RectSpec::At(ui::kBottomLeft, {40.f, 30.f}, {220.f, 110.f}),
                               pal::kCoral, 44.f);
    clear.onClick.AddListener([h] {
        if (CashDrawer* d = h.get()) d->Clear();
    });
    auto& give = StyledButton(body, "Give", "Give",
                              ui::RectSpec::At(ui::kBottomRight, {-40.f, 30.f}, {240.f, 110.f}),
                              pal::kGreen, 48.f);
    give.onClick.AddListener([h] {
        if (CashDrawer* d = h.get()) d->Give();
    });
    if (auto ui = UIManager::instance) ui->FreePointerWhileShown(body);
    body.SetActive(false);
}

}  // namespace

void KeypadKeepsClear::LateUpdate() {
    engine::GameObject* total = Total.get();
    engine::Camera* cam = engine::Camera::main(world());
    if (!total || !cam || !gameObject().activeInHierarchy()) return;
    const glm::vec3 at = cam->WorldToScreenPoint(total->transform().position());
    // Behind the camera the total is not in sight either way: the keypad stays where it is.
    if (at.z <= 0.f) return;
    const bool left = at.x > 0.5f * cam->screenSize().x;
    if (left == onLeft) return;
    onLeft = left;
    if (auto* rt = gameObject().GetComponent<ui::RectTransform>()) KeypadPlace(left).ApplyTo(*rt);
}

void TerminalGivesWay::LateUpdate() {
    // The popups are looked up once (they live as long as the run-wide UI).
    const char* paths[] = {"/GameUI/Popups/LevelComplete", "/GameUI/Popups/LevelFail"};
    bool endShown = false;
    for (size_t i = 0; i < endPopups_.size(); ++i) {
        if (!endPopups_[i]) endPopups_[i] = engine::Handle<GameObject>(world().FindPath(paths[i]));
        if (GameObject* p = endPopups_[i].get(); p && p->activeInHierarchy()) endShown = true;
    }
    // A hired cashier serves while the player is elsewhere: its terminal is not the player's.
    bool staffServes = false;
    for (auto* station : world().LiveComponents<CashierStation>())
        staffServes = staffServes || (station->StaffServing && !station->PlayerAtCounter());
    const bool hide = endShown || staffServes;
    if (hide == hidden) return;
    hidden = hide;
    auto* group = gameObject().GetComponent<ui::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<ui::CanvasGroup>();
    group->alpha = hidden ? 0.f : 1.f;
    group->blocksRaycasts = !hidden;
    group->interactable = !hidden;
}

void AddCheckoutTemplates(engine::Engine& eng) {
    eng.resources().RegisterTemplate(kReceiptLineTemplate, BuildReceiptLine);
    eng.types().Type<TerminalGivesWay>();
    eng.types().Type<KeypadKeepsClear>();
    eng.types()
        .Type<CashierStation>()
        .Op("Use", &CashierStation::Use)
        .Op("AtCounter", &CashierStation::AtCounter);
}

QueueLine BuildCheckout(GameObject& storeRoot) {
    auto& w = storeRoot.world();
    QueueLine line;
    GameObject* area = storeRoot.Find("CheckoutArea");
    if (!area) return line;
    const glm::vec3 c = area->transform().localPosition;

    auto& counter = Object(storeRoot, "Checkout", c);
    // The counter: a long cabinet with a dark top and a conveyor strip on the customers' side.
    auto& cabinet = Object(counter, "Counter", {0.f, 0.f, -0.25f});
    Draw(cabinet, PrimitiveShape::Box, Rgb(235, 232, 225), {0.f, 0.44f, 0.f}, {0.8f, 0.88f, 3.5f});
    Draw(cabinet, PrimitiveShape::Box, Rgb(70, 75, 82), {0.f, 0.9f, 0.f}, {0.86f, 0.04f, 3.56f});
    Draw(cabinet, PrimitiveShape::Box, Rgb(30, 30, 34), {-0.16f, 0.921f, -0.6f},
         {0.44f, 0.005f, 1.6f});
    Draw(cabinet, PrimitiveShape::Box, Rgb(60, 130, 90), {-0.41f, 0.45f, 0.f}, {0.02f, 0.3f, 3.5f});
    Solid(cabinet, {0.f, 0.46f, 0.f}, {0.86f, 0.92f, 3.56f});

    auto& scanner = Object(counter, "ItemScanner", {0.f, 0.f, 0.f});
    auto& s = scanner.AddComponent<ItemScanner>();
    s.AllCurrentShopItems = w.engine().resources().LoadAsset<ShopItemScriptable>(kShopItemAsset);
    auto& points = Object(counter, "ScanPoints", {0.f, 0.f, 0.f});
    for (int i = 0; i < kScanPoints; ++i) {
        auto& p = Object(points, "ScanPoint" + std::to_string(i + 1),
                         {-0.2f, kCounterTop + 0.005f, -0.9f + 0.3f * static_cast<float>(i)});
        p.transform().setLocalRotation(engine::QuatFromEuler({0.f, kCashierYaw, 0.f}));
        p.AddComponent<ItemScannerPoint>();
        s.ScanPointsParent.emplace_back(&p);
    }
    // The scanner: a glass plate with a red window, where goods glide to be counted.
    auto& glass = Object(counter, "Scanner", {0.1f, kCounterTop, 0.56f});
    Draw(glass, PrimitiveShape::Box, Rgb(50, 52, 58), {0.f, 0.01f, 0.f}, {0.36f, 0.02f, 0.3f});
    Draw(glass, PrimitiveShape::Box, glm::vec4(0.5f, 0.7f, 0.8f, 0.7f), {0.f, 0.022f, 0.f},
         {0.3f, 0.004f, 0.24f});
    Draw(glass, PrimitiveShape::Box, Rgb(255, 40, 40), {0.f, 0.025f, 0.f}, {0.22f, 0.002f, 0.01f})
        .castShadows = false;
    Draw(glass, PrimitiveShape::Box, Rgb(50, 52, 58), {0.16f, 0.12f, 0.f}, {0.04f, 0.22f, 0.3f});
    Draw(glass, PrimitiveShape::Box, glm::vec4(1.f, 0.3f, 0.3f, 0.8f), {0.138f, 0.14f, 0.f},
         {0.004f, 0.1f, 0.2f})
        .castShadows = false;
    auto& target = Object(glass, "MoveToPosition", {0.f, 0.03f, 0.f});
    target.AddComponent<ItemScannerPoint>().ScanNow = true;
    s.MoveToPosition = engine::Handle<GameObject>(&target);

    Built built;
    // Left to right as the cashier sees them: the receipt, the card terminal, the goods, the
    // scanner and the register. Nothing stands between the cashier's zone and the goods or the
    // register's total, and nothing stands before the total seen from the counter's end.
    BuildReceipt(counter, {0.22f, kCounterTop, -1.78f}, built);
    BuildRegister(counter, {0.2f, kCounterTop, 0.95f}, built);
    BuildTerminal(counter, {0.22f, kCounterTop, -1.35f}, built, *built.machine);

    auto& cashierGo = Object(counter, "Cashier", {0.f, 0.f, 0.f});
    auto& cashier = cashierGo.AddComponent<Cashier>();
    cashier.cashierMachine = engine::Handle<CashierMachine>(built.machine);
    cashier.ItemDetailPrefab = kReceiptLineTemplate;
    cashier.ItemDeaitlParent = engine::Handle<GameObject>(built.receiptLines);
    cashier.CashierCounterAnimation = engine::Handle<GameObject>(built.receiptPaper);
    POS& keypad = BuildKeypad(w);
    cashier.PosMachine = engine::Handle<POS>(&keypad);
    if (ui::Text* total = built.machine->TotalAmountText.get())
        keypad.gameObject().AddComponent<KeypadKeepsClear>().Total =
            engine::Handle<GameObject>(&total->gameObject());
    if (GameObject* drawer = w.FindPath("/PosTerminal/CashDrawer"))
        cashier.Drawer = engine::Handle<CashDrawer>(drawer->GetComponent<CashDrawer>());
    auto& hint = cashierGo.AddComponent<CalculatorAnimator>();
    hint.Hint = engine::Handle<GameObject>(built.terminalHint);

    // Where the cashier stands, looking down at the goods.
    auto& station = Object(counter, "CashierSpot", {1.4f, 0.f, 0.f});
    auto& look = Object(counter, "CashierView", {-0.35f, 0.85f, 0.f});
    auto& cs = station.AddComponent<CashierStation>();
    cs.PlayerSpot = engine::Handle<GameObject>(&station);
    cs.LookAt = engine::Handle<GameObject>(&look);
    cs.Radius = 0.9f;
    Draw(station, PrimitiveShape::Plane, Rgb(90, 150, 230), {0.f, 0.006f, 0.f}, {0.9f, 1.f, 0.9f})
        .castShadows = false;

    line.head = c + glm::vec3(-0.95f, 0.f, -0.45f);
    line.back = {0.f, 0.f, 1.f};
    line.spacing = 0.85f;
    line.places = 6;
    return line;
}

}  // namespace game::content

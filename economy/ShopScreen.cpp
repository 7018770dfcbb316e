/*
 * Builds the main store's menu in code and registers the tab and card templates that
 * StoreUIManager instantiates later by name. BuildShopScreen lays out a tab column, a card grid,
 * an owned column and a hidden details panel, then gives the manager handles to them. Captions and
 * pictures start empty here, because the manager fills them when the screen opens. It finds the
 * parts by path, such as "BG/Image", "Price" or "Lock/Text", so a child renamed here must be
 * renamed in its lookups too.
 */
#include "economy/ShopScreen.h"

#include "ui/ButtonListener.h"
#include "art/UiStyle.h"
#include "economy/StoreUIManager.h"
#include "ui/UIManager.h"

namespace game::content {

using namespace engine::ui;
using engine::GameObject;
namespace pal = palette;

namespace {

// A card of the shop's form: the picture on a soft background, the caption, and below it the
// price with its cash or gem mark, or the ad mark. The whole card is a button with an outline
// for the one tapped last.
// A compact card (the owned column) shows only the picture and the caption.
void BuildCard(GameObject& root, glm::vec2 size, bool compact = false) {
    root.world().Construct([&] {
        RectSpec::Centered(size).ApplyTo(root.AddComponent<RectTransform>());
        auto& bg = root.AddComponent<Image>();
        bg.color = pal::kPanelSoft;
        bg.cornerRadius = 28.f;
        root.AddComponent<Button>();
        // Highlight in StoreUIManager looks for this component on the card's root and switches it
        // on for the tapped card alone, so it starts off.
        auto& outline = root.AddComponent<engine::Outline>();
        outline.outlineOn = false;
        outline.effectWidth = 5.f;
    });
    // The second inset is the space kept below the picture for the text. On a full card the
    // caption ends at 50 + 40 = 90, under the inset of 96; on a compact one it ends at 2 + 34 =
    // 36, exactly the inset.
    GameObject& pic = RoundPanel(
        root, "BG",
        compact ? RectSpec::Fill(10.f, 36.f, 10.f, 8.f) : RectSpec::Fill(14.f, 96.f, 14.f, 14.f),
        pal::kSkyDeep.WithAlpha(0.16f), 24.f);
    MakeImage(pic, "Image", RectSpec::Fill(8.f), nullptr, pal::kWhite).preserveAspect = true;
    BoldLabel(
        root, "name", "",
        RectSpec::At(kBottom, {0.f, compact ? 2.f : 50.f}, {size.x - 8.f, compact ? 34.f : 40.f}),
        compact ? 30.f : 32.f, pal::kInk);
    BoldLabel(root, "Price", "", RectSpec::At(kBottom, {16.f, 8.f}, {110.f, 40.f}), 32.f,
              pal::kInk);
    // The cash and gem marks share one spot, so only one may be active at a time. A new card
    // starts with cash, and FillCards switches the marks for each item.
    Badge(root, "CoinIcon", "$", RectSpec::At(kBottom, {-54.f, 6.f}, {44.f, 44.f}), pal::kGreen);
    Badge(root, "GemIcon", "G", RectSpec::At(kBottom, {-54.f, 6.f}, {44.f, 44.f}), pal::kPurple)
        .SetActive(false);
    GameObject& ad =
        RoundPanel(root, "Ad", RectSpec::At(kBottom, {0.f, 8.f}, {120.f, 40.f}), pal::kCoral, 20.f);
    BoldLabel(ad, "Text", "AD", RectSpec::Fill(), 30.f, pal::kWhite);
    ad.SetActive(false);
    // The gem and ad marks are already off, so these two are the rest. They are hidden rather than
    // left out, which keeps the same child names on both card forms.
    if (compact)
        for (const char* hidden : {"Price", "CoinIcon"}) root.Find(hidden)->SetActive(false);
}

// A tab button: icon, caption and the lock mark shown while the tab has nothing in it.
void BuildTab(GameObject& root) {
    const glm::vec2 size{290.f, 74.f};  // six fit the character store's column
    root.world().Construct([&] {
        RectSpec::Centered(size).ApplyTo(root.AddComponent<RectTransform>());
        auto& bg = root.AddComponent<Image>();
        bg.color = pal::kOrange;
        bg.cornerRadius = 36.f;
        root.AddComponent<Button>();
        auto& outline = root.AddComponent<engine::Outline>();
        outline.outlineOn = false;
        outline.effectColor = pal::kSkyDeep;
        outline.effectWidth = 6.f;
    });
    GameObject& icon =
        RoundPanel(root, "BG", RectSpec::At(kLeft, {10.f, 0.f}, {58.f, 58.f}), pal::kWhite, 16.f);
    MakeImage(icon, "Image", RectSpec::Fill(3.f), nullptr, pal::kWhite).preserveAspect = true;
    // The left inset of 78 clears the icon, which ends at 10 + 58 = 68.
    BoldLabel(root, "ItemName", "", RectSpec::Fill(78.f, 0.f, 8.f, 0.f), 30.f, pal::kWhite,
              TextAnchor::MiddleLeft)
        .wrap = false;
    // A locked tab shows only its mark: opaque, so nothing of the caption shows through.
    GameObject& lock = RoundPanel(root, "Lock", RectSpec::Fill(), pal::kLock.WithAlpha(1.f), 36.f);
    // BuildScreen replaces this text with the tab's name and a second line. The mark is created
    // visible, and BuildScreen hides it on each tab that has items.
    BoldLabel(lock, "Text", "Locked", RectSpec::Fill(10.f, 2.f, 10.f, 2.f), 30.f, pal::kWhite);
}

// The details panel of an owned item: picture, name and three statistic rows with bars.
ObjectDetails& BuildDetailsPanel(GameObject& root) {
    // The shade covers the whole screen and carries the ObjectDetails component, so switching that
    // one object on or off takes the panel with it.
    GameObject& shade = Panel(root, "ObjectDetails", RectSpec::Fill(), pal::kShade);
    GameObject& panel =
        RoundPanel(shade, "Panel", RectSpec::Centered({1000.f, 660.f}, {0.f, -40.f}), pal::kPanel);
    GameObject& band = RoundPanel(panel, "Header", RectSpec::TopStrip(120.f), pal::kOrange);
    Text& name = BoldLabel(band, "ObjectName", "", RectSpec::Fill(), kHeaderSize, pal::kWhite);
    GameObject& pic =
        RoundPanel(panel, "Picture", RectSpec::At(kTopLeft, {50.f, -160.f}, {300.f, 300.f}),
                   pal::kPanelSoft, 28.f);
    Image& image = MakeImage(pic, "ObjectImage", RectSpec::Fill(20.f), nullptr, pal::kWhite);
    image.preserveAspect = true;
    ObjectDetails* details = nullptr;
    shade.world().Construct([&] { details = &shade.AddComponent<ObjectDetails>(); });
    details->ObjectName = engine::Handle<Text>(&name);
    details->ObjectImage = engine::Handle<Image>(&image);
    // Three rows are all the panel can show; ObjectDetails::Init logs when an item has more
    // statistics than that.
    for (int i = 0; i < 3; ++i) {
        // Rows start at -170, -270 and -370; with a height of 90 that leaves a gap of 10. Each row
        // is an object of its own because Init hides an unused row through the parent of its
        // label.
        GameObject& row = Element(
            panel, "Stat" + std::to_string(i + 1),
            RectSpec::At(kTopLeft, {390.f, -170.f - 100.f * static_cast<float>(i)}, {560.f, 90.f}));
        Image& icon =
            MakeImage(row, "Icon", RectSpec::At(kLeft, {0.f, 0.f}, {64.f, 64.f}), nullptr);
        icon.preserveAspect = true;
        Text& label = BoldLabel(row, "Name", "", RectSpec::At(kTopLeft, {80.f, 0.f}, {300.f, 44.f}),
                                34.f, pal::kInk, TextAnchor::MiddleLeft);
        Text& value = Label(row, "Stats", "", RectSpec::At(kTopRight, {0.f, 0.f}, {180.f, 44.f}),
                            32.f, pal::kInk, TextAnchor::MiddleRight);
        GameObject& track =
            RoundPanel(row, "Track", RectSpec::At(kBottomLeft, {80.f, 6.f}, {480.f, 30.f}),
                       pal::kPanelSoft, 15.f);
        Image& bar = MakeImage(track, "Bar", RectSpec::Fill(3.f), nullptr, pal::kGreen);
        // The fill runs along the width, and Init sets fillAmount to the current value divided by
        // the total, between 0 and 1.
        bar.type = ImageType::Filled;
        bar.fillMethod = FillMethod::Horizontal;
        bar.fillAmount = 0.f;
        bar.cornerRadius = 12.f;
        ObjectDetails::ObjectStats s;
        s.Name = engine::Handle<Text>(&label);
        s.Bar = engine::Handle<Image>(&bar);
        s.Icon = engine::Handle<Image>(&icon);
        s.Stats = engine::Handle<Text>(&value);
        // The order of this list matters: Init puts statistic i of an item into row i.
        details->ObjectStatsList.push_back(s);
    }
    Button& close = StyledButton(panel, "Close", "Close",
                                 RectSpec::At(kBottom, {0.f, 40.f}, {320.f, 110.f}), pal::kCoral);
    close.onClick.AddPersistentListener(details, &ObjectDetails::Close);
    // Hidden until Init switches it on for a tapped item. The Close button hides it again, and so
    // does StoreUIManager::OnDisable when the shop is left.
    shade.SetActive(false);
    return *details;
}

}  // namespace

// ---- pieces the character store's screen shares ----

// A small round badge with a letter: the cash and gem marks.
GameObject& Badge(GameObject& parent, std::string name, std::string letter, const RectSpec& rect,
                  engine::Color color) {
    // Half the height as corner radius turns a square rect into a circle: a size of 44 gives a
    // radius of 22 and a letter of about 31.
    GameObject& b = RoundPanel(parent, std::move(name), rect, color, rect.size.y * 0.5f);
    BoldLabel(b, "Text", std::move(letter), RectSpec::Fill(), rect.size.y * 0.7f, pal::kWhite);
    return b;
}

GameObject& Grid(GameObject& parent, std::string name, const RectSpec& rect, glm::vec2 cell,
                 int columns) {
    GameObject& go = Element(parent, std::move(name), rect);
    go.world().Construct([&] {
        auto& g = go.AddComponent<GridLayoutGroup>();
        g.cellSize = cell;
        // Default gap; a caller can change it on the returned object, as the owned column does.
        g.spacing = {22.f, 22.f};
        g.constraint = GridConstraint::FixedColumnCount;
        g.constraintCount = columns;
        g.childAlignment = TextAnchor::UpperLeft;
    });
    return go;
}

// Returns the inner layout object, not the panel, so its children are tab buttons only and the
// manager can clear them without touching the background.
GameObject& TabColumn(GameObject& parent, const RectSpec& rect) {
    GameObject& panel = RoundPanel(parent, "Tabs", rect, pal::kPanel);
    GameObject& col = Element(panel, "TabButtons", RectSpec::Fill(14.f));
    panel.world().Construct([&] {
        auto& v = col.AddComponent<VerticalLayoutGroup>();
        v.childAlignment = TextAnchor::UpperCenter;
        v.spacing = 4.f;  // six tabs fit the character store's column
    });
    return col;
}

// Sets the templates and the mode only. The caller must still assign the containers (LeftTab,
// RightTab, OwnTab) and the details panel.
StoreUIManager& AddScreen(GameObject& root, bool character) {
    StoreUIManager* screen = nullptr;
    root.world().Construct([&] {
        screen = &root.AddComponent<StoreUIManager>();
        screen->TabPrefab = kShopTab;
        screen->StoreItemPrefab = kShopCard;
        // This template has a different role in each form: the main store uses it for the owned
        // column, the character store for the cards of the open tab.
        screen->PlayerItemPrefab = character ? kOutfitCard : kOwnedCard;
        screen->Store = !character;
        screen->PlayerStore = character;
    });
    return *screen;
}

// Must run before a shop opens, because StoreUIManager creates tabs and cards from these names.
// The card sizes repeat the cell sizes given to Grid in BuildShopScreen, 220 by 280 and 124 by
// 132, so change both together.
void RegisterShopTemplates(engine::Resources& resources) {
    resources.RegisterTemplate(kShopTab, BuildTab);
    resources.RegisterTemplate(kShopCard, [](GameObject& root) {
        BuildCard(root, {220.f, 280.f});
    });
    resources.RegisterTemplate(kOwnedCard, [](GameObject& root) {
        BuildCard(root, {124.f, 132.f}, true);
    });
    resources.RegisterTemplate(kOutfitCard, [](GameObject& root) {
        BuildCard(root, {250.f, 270.f});
    });
}

GameObject& BuildShopScreen(GameObject& menus) {
    GameObject& root = MenuScreen(menus, "MainStore", "Shop");
    // The column is 330 wide with 14 of padding on each side, which leaves 302 for tabs that are
    // 290 wide.
    GameObject& tabs = TabColumn(root, RectSpec::At(kTopLeft, {48.f, -300.f}, {330.f, 650.f}));
    GameObject& items = RoundPanel(
        root, "ItemsPanel", RectSpec::At(kTopLeft, {400.f, -300.f}, {1020.f, 650.f}), pal::kPanel);
    // Four cards and three gaps take 4 * 220 + 3 * 22 = 946 of the 1020 - 48 = 972 available, so a
    // fifth column would not fit.
    GameObject& cards = Grid(items, "Cards", RectSpec::Fill(24.f), {220.f, 280.f}, 4);
    GameObject& owned = RoundPanel(
        root, "OwnedPanel", RectSpec::At(kTopRight, {-48.f, -300.f}, {430.f, 650.f}), pal::kPanel);
    BoldLabel(owned, "Title", "Owned", RectSpec::TopStrip(80.f), 44.f, pal::kInk);
    // Owned cards are smaller than the cards they were bought from: room for every item.
    GameObject& own =
        Grid(owned, "OwnedItems", RectSpec::Fill(18.f, 14.f, 18.f, 84.f), {124.f, 132.f}, 3);
    own.GetComponent<GridLayoutGroup>()->spacing = {12.f, 10.f};

    StoreUIManager& screen = AddScreen(root, false);
    // BuyButton, SelectButton and AdButton are not assigned here: the main store asks in a message
    // box as soon as a card is tapped, and ShowOnly skips buttons that are null.
    screen.LeftTab = engine::Handle<GameObject>(&tabs);
    screen.RightTab = engine::Handle<GameObject>(&cards);
    screen.OwnTab = engine::Handle<GameObject>(&own);
    screen._objectDetails = engine::Handle<ObjectDetails>(&BuildDetailsPanel(root));
    return root;
}

}  // namespace game::content

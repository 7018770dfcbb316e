// The order screen and the computer's web store, built in code on the UI shell's canvas.

#include "ordering/OrderingContent.h"
#include "ui/ButtonListener.h"
#include "art/UiStyle.h"
#include "data/ShopItem.h"
#include "economy/EconomySystemManager.h"
#include "ordering/PriceList.h"
#include "data/Money.h"
#include "ordering/OrderCart.h"
#include "ordering/WebStore.h"
#include "ui/UIManager.h"

#include "platform/engine/ui/UiBuild.h"
#include "platform/engine/ui/UiSprite.h"

#include <algorithm>
#include <cmath>

namespace game::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using namespace engine::ui;
namespace pal = palette;

// Template names shared by both sides: AddOrderingTemplates registers the builders under them, and
// the code below stores the same constants in the prefab fields of the components that use them. A
// name changed here therefore stays in step.
constexpr const char* kOrderCard = "UI/OrderCard";
constexpr const char* kOrderLine = "UI/OrderLine";
constexpr const char* kWebTab = "UI/WebTab";
constexpr const char* kWebPanel = "UI/WebPanel";
constexpr const char* kWebItemCard = "UI/WebItemCard";
constexpr const char* kBillRow = "UI/BillRow";

// Deduces the type from the argument, so a builder's result can go straight into a handle field.
template <class T>
Handle<T> H(T& x) {
    return Handle<T>(&x);
}

// Gives a template's root a fixed size around its centre. The builders call it first, because the
// parts they add next are placed relative to this rectangle.
void Sized(GameObject& root, glm::vec2 size) {
    root.world().Construct(
        [&] { RectSpec::Centered(size).ApplyTo(root.AddComponent<RectTransform>()); });
}

// ---- templates ----

void OrderCard(GameObject& root) {
    // The same 210 by 250 as the cell of the catalogue grid in BuildOrderScreen; change the two
    // together.
    Sized(root, {210.f, 250.f});
    GameObject& bg = RoundPanel(root, "BG", RectSpec::Fill(), pal::kPanelSoft, 24.f);
    // Filled inside the lambda, which has to run before Construct returns, as the pointer is used
    // straight after it. The other builders here rely on the same order.
    SupermarketInventoryItem* card = nullptr;
    root.world().Construct([&] { card = &root.AddComponent<SupermarketInventoryItem>(); });
    // The texts and the picture start empty; SupermarketInventoryItem::Refresh fills them from the
    // catalogue record.
    card->ItemTitle = H(BoldLabel(bg, "Title", "", RectSpec::At(kTop, {0.f, -4.f}, {200.f, 34.f}),
                                  30.f, pal::kInk));
    card->ItemImage =
        H(MakeImage(bg, "Image", RectSpec::At(kTopLeft, {20.f, -40.f}, {54.f, 54.f}), nullptr));
    // The unit price beside the picture.
    card->UnitPrice =
        H(Label(bg, "UnitPrice", "", RectSpec::At(kTopRight, {-8.f, -50.f}, {120.f, 34.f}), 30.f,
                pal::kInk));
    // Across the card's 210 units the minus key takes 12 to 66, the count 70 to 140 and the plus
    // key 144 to 198, which leaves gaps of 4.
    card->Subtract =
        H(StyledButton(bg, "Subtract", "-", RectSpec::At(kTopLeft, {12.f, -100.f}, {54.f, 46.f}),
                       pal::kCoral, 40.f));
    card->ItemCounts = H(BoldLabel(
        bg, "Count", "1", RectSpec::At(kTop, {0.f, -100.f}, {70.f, 46.f}), 36.f, pal::kInk));
    card->Add = H(StyledButton(
        bg, "Add", "+", RectSpec::At(kTopRight, {-12.f, -100.f}, {54.f, 46.f}), pal::kGreen, 40.f));
    card->TotalAmount = H(
        Label(bg, "Total", "", RectSpec::At(kTop, {0.f, -152.f}, {200.f, 34.f}), 30.f, pal::kInk));
    // Gets no listener here: Refresh adds it together with the callback that the order screen
    // passes in.
    card->AddToCart =
        H(StyledButton(bg, "AddToCart", "Add to cart",
                       RectSpec::At(kBottom, {0.f, 4.f}, {196.f, 44.f}), pal::kBlue, 30.f));
    // The authored steps of the quantity keys.
    Handle<SupermarketInventoryItem> self(card);
    // The keys pass a step and nothing more. UpdateCount keeps the limits, so a press at 1 or 12
    // in the outward direction leaves the quantity as it is.
    card->Add->onClick.AddPersistentListener(root.shared_from_this(), [self] {
        if (auto* c = self.get()) c->UpdateCount(1);
    });
    card->Subtract->onClick.AddPersistentListener(root.shared_from_this(), [self] {
        if (auto* c = self.get()) c->UpdateCount(-1);
    });
}

// Builds a row of the cart. The width of 470 is the cart panel's 494 less the margin of 12 on both
// sides of its Lines area. SupermarketSelectedItem::Refresh fills in the texts and connects the
// Delete key.
void OrderLineRow(GameObject& root) {
    Sized(root, {470.f, 84.f});
    GameObject& bg = RoundPanel(root, "BG", RectSpec::Fill(), pal::kPanelSoft, 20.f);
    SupermarketSelectedItem* line = nullptr;
    root.world().Construct([&] { line = &root.AddComponent<SupermarketSelectedItem>(); });
    line->ItemImage =
        H(MakeImage(bg, "Image", RectSpec::At(kLeft, {10.f, 0.f}, {64.f, 64.f}), nullptr));
    line->ItemName =
        H(BoldLabel(bg, "Name", "", RectSpec::At(kTopLeft, {84.f, -4.f}, {300.f, 34.f}), 28.f,
                    pal::kInk, TextAnchor::MiddleLeft));
    line->ItemCount =
        H(Label(bg, "Quantity", "", RectSpec::At(kBottomLeft, {84.f, 6.f}, {136.f, 34.f}), 21.f,
                pal::kInk, TextAnchor::MiddleLeft));
    // Wide enough for "Total Cost $120.5" on one line, clear of the delete key.
    line->ItemCost = H(Label(bg, "Cost", "", RectSpec::At(kBottomLeft, {222.f, 6.f}, {176.f, 34.f}),
                             21.f, pal::kInk, TextAnchor::MiddleLeft));
    // The key starts at 470 - 10 - 60 = 400, and the cost label ends at 222 + 176 = 398. Widening
    // either one makes them overlap.
    line->Delete = H(StyledButton(
        bg, "Delete", "X", RectSpec::At(kRight, {-10.f, 0.f}, {60.f, 60.f}), pal::kCoral, 32.f));
}

void WebTab(GameObject& root) {
    Sized(root, {300.f, 90.f});
    auto& b = StyledButton(root, "Button", "", RectSpec::Fill(), pal::kSkyDeep, 36.f);
    webLeftTab* tab = nullptr;
    // The tab's own object carries the button, so its tap runs the tab.
    root.world().Construct([&] { tab = &b.gameObject().AddComponent<webLeftTab>(); });
    // The button's caption lives in a child named Text, which becomes the tab's title. A child of
    // that name has to carry a Text component, since the result is dereferenced directly.
    if (auto* t = b.gameObject().Find("Text")) tab->Title = H(*t->GetComponent<Text>());
}

// Builds a card for one thing on sale in the web store. As with WebTab, the component sits on the
// button's own object. The size of 270 by 250 has to match the grid cell set in WebPanel.
void WebItemCard(GameObject& root) {
    Sized(root, {270.f, 250.f});
    auto& b = StyledButton(root, "Card", "", RectSpec::Fill(), pal::kPanelSoft, 30.f);
    storeItem* item = nullptr;
    root.world().Construct([&] { item = &b.gameObject().AddComponent<storeItem>(); });
    item->itemImage = H(MakeImage(b.gameObject(), "Image",
                                  RectSpec::At(kTop, {0.f, -12.f}, {140.f, 120.f}), nullptr));
    item->name = H(BoldLabel(b.gameObject(), "Name", "",
                             RectSpec::At(kTop, {0.f, -138.f}, {260.f, 40.f}), 32.f, pal::kInk));
    item->price =
        H(BoldLabel(b.gameObject(), "Price", "", RectSpec::At(kBottom, {0.f, 12.f}, {240.f, 44.f}),
                    34.f, pal::kGreen));
}

// Builds the right-hand page of a web shop: a header strip with picture, title and description,
// and below it a grid for the item cards. Unlike the other templates it has no size of its own but
// fills the parent it is placed in.
void WebPanel(GameObject& root) {
    root.world().Construct([&] { RectSpec::Fill().ApplyTo(root.AddComponent<RectTransform>()); });
    webRightTab* tab = nullptr;
    root.world().Construct([&] { tab = &root.AddComponent<webRightTab>(); });
    GameObject& head = RoundPanel(root, "Head", RectSpec::TopStrip(170.f), pal::kPanelSoft, 24.f);
    tab->TitleImage =
        H(MakeImage(head, "TitleImage", RectSpec::At(kLeft, {16.f, 0.f}, {140.f, 140.f}), nullptr));
    tab->TitleName =
        H(BoldLabel(head, "TitleName", "", RectSpec::At(kTopLeft, {176.f, -14.f}, {900.f, 60.f}),
                    48.f, pal::kOrange, TextAnchor::MiddleLeft));
    tab->Description =
        H(Label(head, "Description", "", RectSpec::At(kTopLeft, {176.f, -84.f}, {1000.f, 70.f}),
                32.f, pal::kInk, TextAnchor::UpperLeft));
    // The top margin of 190 clears the header strip of 170 and leaves a gap of 20.
    GameObject& items = Element(root, "Items", RectSpec::Fill(0.f, 0.f, 0.f, 190.f));
    root.world().Construct([&] {
        auto& g = items.AddComponent<GridLayoutGroup>();
        g.cellSize = {270.f, 250.f};
        g.spacing = {24.f, 24.f};
        g.constraint = GridConstraint::FixedColumnCount;
        // Four cards of 270 with three gaps of 24 take 1152, which fits the 1280 of the computer's
        // StoreArea; a fifth column would need 1446.
        g.constraintCount = 4;
    });
    tab->ShopItemsPlace = H(items);
    // The panel carries the name of the card template, so the cards are created later by name and
    // not here.
    tab->shopItemPrefab = kWebItemCard;
}

// Builds a row of the bills page. The labels and the key are children of the root and not of BG,
// so they are found directly under the row.
void BillRow(GameObject& root) {
    Sized(root, {1180.f, 100.f});
    GameObject& bg = RoundPanel(root, "BG", RectSpec::Fill(), pal::kPanelSoft, 20.f);
    // Rows are filled by name: Name, Price, Due and the Pay button (see ComputerManager).
    (void)bg;
    // From left to right the name takes 24 to 324, the price 330 to 490 and the due text 490 to
    // 960; the Pay key starts at 1180 - 16 - 180 = 984.
    auto& name = BoldLabel(root, "Name", "", RectSpec::At(kLeft, {24.f, 0.f}, {300.f, 60.f}), 36.f,
                           pal::kInk, TextAnchor::MiddleLeft);
    auto& price = Label(root, "Price", "", RectSpec::At(kLeft, {330.f, 0.f}, {160.f, 60.f}), 34.f,
                        pal::kInk, TextAnchor::MiddleLeft);
    auto& due = Label(root, "Due", "", RectSpec::At(kLeft, {490.f, 0.f}, {470.f, 60.f}), 28.f,
                      pal::kInk, TextAnchor::MiddleLeft);
    auto& pay = StyledButton(root, "Pay", "Pay", RectSpec::At(kRight, {-16.f, 0.f}, {180.f, 76.f}),
                             pal::kGreen, 36.f);
    (void)name, (void)price, (void)due, (void)pay;
}

// ---- pictures of the web store ----

std::shared_ptr<Sprite> Picture(const std::string& name, Color frame, Color wheel, bool scooter) {
    // The pictures are drawn in code on 96 by 72 pixels with four bytes per pixel, 27648 bytes in
    // all.
    constexpr int W = 96, Hh = 72;
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = W;
    s->height = Hh;
    // Zero in the fourth byte makes the pixel transparent, so whatever is not drawn below lets the
    // card behind it show through.
    s->rgba.assign(static_cast<size_t>(W * Hh * 4), 0);
    // Sets one opaque pixel, replacing what was there. Points outside the picture are dropped,
    // which is why ring and line need no bounds checks of their own. Pixel (10, 2) starts at byte
    // (2 * 96 + 10) * 4 = 808.
    auto put = [&](int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= W || y >= Hh) return;
        const size_t i = static_cast<size_t>((y * W + x) * 4);
        // Expects colour parts from 0 to 1 and cuts off the fraction: 0.5 gives 127.
        s->rgba[i] = static_cast<uint8_t>(c.r * 255.f);
        s->rgba[i + 1] = static_cast<uint8_t>(c.g * 255.f);
        s->rgba[i + 2] = static_cast<uint8_t>(c.b * 255.f);
        s->rgba[i + 3] = 255;
    };
    // Draws a circle by testing the distance of every pixel from the centre. Radius 17 with t at
    // 2.5 keeps distances from 14.5 to 19.5, a band about 5 pixels wide.
    auto ring = [&](float cx, float cy, float r, float t, Color c) {
        for (int y = 0; y < Hh; ++y)
            for (int x = 0; x < W; ++x) {
                const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
                if (std::abs(d - r) <= t) put(x, y, c);
            }
    };
    // Draws a stroke by stamping a small square at 121 points from start to end; t at 2 gives
    // squares of 5 by 5. The longest stroke below is 52 pixels, so the stamps lie less than half a
    // pixel apart and leave no gaps. A much longer stroke would need more steps.
    auto line = [&](float x0, float y0, float x1, float y1, float t, Color c) {
        const int steps = 120;
        for (int i = 0; i <= steps; ++i) {
            const float k = static_cast<float>(i) / steps;
            const float x = x0 + (x1 - x0) * k, y = y0 + (y1 - y0) * k;
            for (int dy = -static_cast<int>(t); dy <= static_cast<int>(t); ++dy)
                for (int dx = -static_cast<int>(t); dx <= static_cast<int>(t); ++dx)
                    put(static_cast<int>(x) + dx, static_cast<int>(y) + dy, c);
        }
    };
    // Rows count downwards, so 50 is low in the picture. The large wheels reach down to 50 + 17 +
    // 2.5 = 69.5, just inside the 72 rows; the scooter's end at 62.5.
    const float r = scooter ? 10.f : 17.f, by = 50.f;
    ring(22.f, by, r, 2.5f, wheel);
    ring(74.f, by, r, 2.5f, wheel);
    if (scooter) {
        // The scooter is three strokes: a deck just above the wheel centres at row 44, a leaning
        // post up to row 10 and a bar across its top.
        line(22.f, by - 6.f, 74.f, by - 6.f, 2.f, frame);
        line(70.f, by - 6.f, 64.f, 10.f, 2.f, frame);
        line(56.f, 10.f, 72.f, 10.f, 2.f, frame);
    } else {
        // The strokes share end points, so the frame closes: (44, 50) low in the middle, (34, 24)
        // and (62, 24) above it, and the two wheel centres. Move a shared point in every stroke
        // that uses it.
        line(22.f, by, 44.f, by, 2.f, frame);
        line(44.f, by, 34.f, 24.f, 2.f, frame);
        line(34.f, 24.f, 62.f, 24.f, 2.f, frame);
        line(62.f, 24.f, 44.f, by, 2.f, frame);
        line(62.f, 24.f, 74.f, by, 2.f, frame);
        line(22.f, by, 34.f, 24.f, 2.f, frame);
        // The seat is a separate short stroke in the wheel colour, set above the frame's corner at
        // (34, 24).
        line(28.f, 18.f, 40.f, 18.f, 2.f, wheel);
        line(60.f, 24.f, 58.f, 14.f, 2.f, frame);
    }
    return s;
}

// Registers the drawn pictures under resource paths, so a lookup by path, like the one in
// ShowPicture for the order cards, needs no image file. The last argument of Picture is true for
// the scooter and false for the bikes.
void RegisterPictures(engine::Resources& res) {
    const Color ink = pal::kInk;
    res.Register<Sprite>("WebStore/BikesShop", Picture("BikesShop", pal::kOrange, ink, false));
    res.Register<Sprite>("WebStore/City Bike", Picture("City Bike", pal::kBlue, ink, false));
    res.Register<Sprite>("WebStore/Mountain Bike",
                         Picture("Mountain Bike", pal::kGreen, ink, false));
    res.Register<Sprite>("WebStore/Scooter", Picture("Scooter", pal::kCoral, ink, true));
    res.Register<Sprite>("WebStore/Cargo Bike", Picture("Cargo Bike", pal::kPurple, ink, false));
}

// ---- screens ----

GameObject& Screen(GameObject& popups, const char* name, const char* title, glm::vec2 size,
                   Color header, GameObject*& panelOut) {
    // The root is a shade over the whole parent, and the sized panel sits inside it. Callers put
    // their widgets on the panel, but list and hide the root, so the shade comes and goes with the
    // panel.
    GameObject& root = Panel(popups, name, RectSpec::Fill(), pal::kShade);
    GameObject& panel = RoundPanel(root, "Panel", RectSpec::Centered(size), pal::kPanel);
    GameObject& band = RoundPanel(panel, "Header", RectSpec::TopStrip(100.f), header);
    BoldLabel(band, "Title", title, RectSpec::Fill(24.f, 0.f, 24.f, 0.f), 56.f, pal::kWhite);
    panelOut = &panel;
    return root;
}

// Builds the order screen from the outside in: areas and keys first, then the layouts and the
// SupermarketInventory component, then the handles that connect them. The screen is listed with
// the UI manager and hidden at the end.
void BuildOrderScreen(UIManager& ui, GameObject& popups) {
    auto& w = popups.world();
    GameObject* panel = nullptr;
    GameObject& root =
        Screen(popups, "OrderScreen", "Order Stock", {1880.f, 940.f}, pal::kSkyDeep, panel);
    // Three rows of cards and the cart: the screen fits above the ad banner too.
    GameObject& catalogue =
        Element(*panel, "Catalogue", RectSpec::At(kTopLeft, {24.f, -116.f}, {1330.f, 800.f}));
    // The catalogue ends at 24 + 1330 = 1354 and the cart starts at 1880 - 24 - 494 = 1362, so 8
    // units separate them.
    GameObject& cart =
        RoundPanel(*panel, "Cart", RectSpec::At(kTopRight, {-24.f, -116.f}, {494.f, 808.f}),
                   pal::kSky.WithAlpha(0.25f), 28.f);
    BoldLabel(cart, "CartTitle", "Cart", RectSpec::At(kTop, {0.f, -8.f}, {470.f, 56.f}), 44.f,
              pal::kInk);
    // The margins keep the rows below the title and above the total, whose top is at 180 + 64 =
    // 244. That leaves 808 - 260 - 70 = 478 units of height, and five rows of 84 with gaps of 8
    // take 452.
    GameObject& lines = Element(cart, "Lines", RectSpec::Fill(12.f, 260.f, 12.f, 70.f));
    BoldLabel(cart, "TotalCaption", "Total",
              RectSpec::At(kBottomLeft, {20.f, 180.f}, {200.f, 64.f}), 44.f, pal::kInk,
              TextAnchor::MiddleLeft);
    auto& total = BoldLabel(cart, "CartTotal", "$0",
                            RectSpec::At(kBottomRight, {-20.f, 180.f}, {260.f, 64.f}), 48.f,
                            pal::kOrange, TextAnchor::MiddleRight);
    auto& buy =
        StyledButton(cart, "Buy", "Buy", RectSpec::At(kBottomLeft, {16.f, 90.f}, {220.f, 84.f}),
                     pal::kGreen, 44.f);
    auto& close =
        StyledButton(cart, "Close", "Close",
                     RectSpec::At(kBottomRight, {-16.f, 90.f}, {220.f, 84.f}), pal::kCoral, 44.f);
    Label(cart, "Hint", "Paid orders arrive at the delivery point",
          RectSpec::At(kBottom, {0.f, 8.f}, {470.f, 78.f}), 30.f, pal::kInk);
    // SupermarketInventory::Buy presses this key too, so a paid order also leads back to the HUD.
    OpensPopup(close, Popups::HUD);

    SupermarketInventory* inv = nullptr;
    w.Construct([&] {
        auto& g = catalogue.AddComponent<GridLayoutGroup>();
        g.cellSize = {210.f, 250.f};
        g.spacing = {12.f, 12.f};
        g.constraint = GridConstraint::FixedColumnCount;
        // Six cards of 210 with five gaps of 12 take 1320 of the catalogue's 1330 units, and three
        // rows take 774 of its 800.
        g.constraintCount = 6;
        auto& v = lines.AddComponent<VerticalLayoutGroup>();
        v.spacing = 8.f;
        v.childAlignment = TextAnchor::UpperCenter;
        inv = &root.AddComponent<SupermarketInventory>();
    });
    // No cards are made here. SupermarketInventory creates them in OnEnable from the catalogue,
    // the parent and the template name set below.
    inv->MarketItems = w.engine().resources().LoadAsset<ShopItemScriptable>(kShopItemAsset);
    inv->MarketItemsParent = H(catalogue);
    inv->MarketItemPrefab = kOrderCard;
    inv->TotalBoughtItemAmount = H(total);
    inv->SelectedItemListParent = H(lines);
    inv->SelectedItemPrefab = kOrderLine;
    inv->CloseButton = H(close);
    // Goes to the method that asks for confirmation, not to the purchase itself.
    buy.onClick.AddPersistentListener(inv, &SupermarketInventory::BuySelectedItems);
    // Ties the root to the same Popups value that the order keys on the HUD and the computer hand
    // to OpensPopup.
    ui._Popups.push_back({root.name(), H(root), Popups::OrderScreen});
    root.SetActive(false);
}

// One row of the price editor: the good's name, its cost, its price, "-", "+", "=" (keys
// `keyHeight` tall). The keys act on the list's row `index` (the good it holds then). Returns
// the name and cost labels.
std::pair<Text*, Text*> PriceRow(GameObject& parent, PriceList& list, size_t index,
                                 const std::string& rowName, float y, const ShopItem::Item* good,
                                 float keyHeight = 46.f) {
    // The row is 1240 wide at 30 from the left, which leaves the same margin on the right of the
    // 1300 wide pages it is used on.
    GameObject& row = Element(parent, rowName, RectSpec::At(kTopLeft, {30.f, y}, {1240.f, 50.f}));
    Text& name =
        Label(row, "Name", good ? good->Name : "", RectSpec::At(kLeft, {0.f, 0.f}, {260.f, 50.f}),
              30.f, pal::kInk, TextAnchor::MiddleLeft);
    // The cost shown is the record's RetailPrice, the same figure the order cards use as the unit
    // price. Without a good the label stays empty.
    Text& cost = Label(
        row, "Cost", good ? money::Tag(money::FromPrice(good->RetailPrice)) : "",
        RectSpec::At(kLeft, {270.f, 0.f}, {160.f, 50.f}), 30.f, pal::kInk, TextAnchor::MiddleLeft);
    Text& price = BoldLabel(row, "Price", "", RectSpec::At(kLeft, {440.f, 0.f}, {440.f, 50.f}),
                            30.f, pal::kInk, TextAnchor::MiddleLeft);
    // Labels are added in the order the rows are built, so rows must be built from index 0 upwards
    // for label i to belong to row i.
    list.PriceTexts.emplace_back(&price);
    struct Key {
        const char* id;
        const char* face;
        float x;
    };
    // Keys of 96 starting at 900, 1010 and 1120 leave gaps of 14 and end at 1216, inside the row's
    // 1240.
    for (const Key k :
         {Key{"Lower", "-", 900.f}, Key{"Raise", "+", 1010.f}, Key{"Reset", "=", 1120.f}}) {
        Button& b =
            StyledButton(row, k.id, k.face, RectSpec::At(kLeft, {k.x, 0.f}, {96.f, keyHeight}),
                         pal::kSkyDeep, 32.f);
        // Copied so that the listener owns its text and does not depend on the loop variable,
        // which is gone by the time a key is pressed.
        const std::string id = k.id;
        const engine::Handle<PriceList> ref(&list);
        b.onClick.AddPersistentListener(parent.weak_from_this(), [ref, index, id] {
            PriceList* l = ref.get();
            // Rows can be shorter than the index: the price tag editor is built without adding
            // any, and until it holds a good the keys do nothing.
            if (!l || index >= l->Rows.size()) return;
            // A copy and not a reference, so the name stays valid even if the list changes its
            // rows during the call.
            const std::string good = l->Rows[index];
            if (id == "Lower") l->Lower(good);
            if (id == "Raise") l->Raise(good);
            if (id == "Reset") l->Reset(good);
        });
    }
    return {&name, &cost};
}

// The "Prices" app: a button under the computer's tabs opens a page over the store area with
// one row per good (wholesale cost, selling price, "-", "+", "=").
void BuildPricesApp(GameObject& panel) {
    auto& w = panel.world();
    auto& open =
        StyledButton(panel, "PricesTab", "Prices",
                     RectSpec::At(kBottomLeft, {30.f, 30.f}, {300.f, 90.f}), pal::kPurple, 36.f);
    GameObject& page =
        RoundPanel(panel, "PricesArea", RectSpec::At(kTopRight, {-30.f, -120.f}, {1300.f, 850.f}),
                   pal::kPanelSoft, 24.f);
    BoldLabel(page, "Title", "Prices", RectSpec::At(kTop, {0.f, -6.f}, {1280.f, 64.f}), 46.f,
              pal::kPurple);
    Label(page, "Header", "Good                 Cost            Sells at",
          RectSpec::At(kTopLeft, {30.f, -70.f}, {900.f, 44.f}), 28.f, pal::kInk,
          TextAnchor::MiddleLeft);
    // One loaded catalogue serves both the list component and the rows, so the names, costs and
    // indexes below come from the same records.
    auto catalogue = w.engine().resources().LoadAsset<ShopItemScriptable>(kShopItemAsset);
    PriceList* list = nullptr;
    w.Construct([&] {
        list = &page.AddComponent<PriceList>();
        list->Catalogue = catalogue;
    });
    // A missing catalogue gives no rows; the page and its keys are still built.
    const size_t count = catalogue ? catalogue->AllShopItems.size() : 0;
    // Rows 54 apart, closer when the catalogue would run past the page.
    const float pitch = count ? std::min(54.f, 660.f / static_cast<float>(count)) : 54.f;
    // Keys shrink with the rows so that at least 6 units stay between them. With 12 goods the rows
    // are 54 apart and the keys 46 tall; with 20 goods the pitch is 660 / 20 = 33 and the keys are
    // 27 tall.
    const float keyHeight = std::min(46.f, pitch - 6.f);
    for (size_t i = 0; i < count; ++i) {
        const ShopItem::Item& good = catalogue->AllShopItems[i];
        // Goes in before its PriceRow and in the same order, so index i names the same good in
        // Rows, in PriceTexts and in the listeners of the row's keys.
        list->Rows.push_back(good.Name);
        // At the full pitch of 54 the first row is at -120 and the third at -120 - 108 = -228.
        PriceRow(page, *list, i, good.Name, -120.f - pitch * static_cast<float>(i), &good,
                 keyHeight);
    }
    auto& back =
        StyledButton(page, "Back", "Back", RectSpec::At(kTopRight, {-20.f, -8.f}, {180.f, 60.f}),
                     pal::kCoral, 34.f);
    const engine::Handle<GameObject> pageRef(&page);
    back.onClick.AddPersistentListener(page.weak_from_this(), [pageRef] {
        if (auto* p = pageRef.get()) p->SetActive(false);
    });
    // Opening and going back just switch the page on and off, so the rows are built once and kept.
    open.onClick.AddPersistentListener(page.weak_from_this(), [pageRef] {
        if (auto* p = pageRef.get()) p->SetActive(true);
    });
    page.SetActive(false);
}

// Builds the computer screen: shop tabs on the left, the store and bills areas on the right, and a
// ComputerManager that gets handles to them and the names of the templates it works with.
void BuildComputerScreen(UIManager& ui, GameObject& popups) {
    auto& w = popups.world();
    GameObject* panel = nullptr;
    GameObject& root = Screen(popups, "Computer", "Computer", {1700.f, 940.f}, pal::kBlue, panel);
    GameObject& tabs =
        Element(*panel, "Tabs", RectSpec::At(kTopLeft, {30.f, -130.f}, {300.f, 700.f}));
    // Starts 140 above the panel's bottom edge to stay clear of the Prices key, which
    // BuildPricesApp places from 30 to 120.
    GameObject& extra =
        Element(*panel, "MoreTabs", RectSpec::At(kBottomLeft, {30.f, 140.f}, {300.f, 200.f}));
    GameObject& right =
        Element(*panel, "StoreArea", RectSpec::At(kTopRight, {-30.f, -130.f}, {1280.f, 660.f}));
    // Has the same place and size as StoreArea, so the two are meant to take turns;
    // ComputerManager receives both.
    GameObject& bills =
        Element(*panel, "BillsArea", RectSpec::At(kTopRight, {-30.f, -130.f}, {1280.f, 660.f}));
    BoldLabel(bills, "BillsTitle", "Bills", RectSpec::At(kTop, {0.f, 0.f}, {1280.f, 70.f}), 48.f,
              pal::kOrange);
    // The top margin of 90 clears the title's 70 and leaves a gap of 20.
    GameObject& billRows = Element(bills, "Rows", RectSpec::Fill(0.f, 0.f, 0.f, 90.f));
    auto& orderTab = StyledButton(extra, "OrderStock", "Order Stock",
                                  RectSpec::At(kTop, {0.f, 0.f}, {300.f, 90.f}), pal::kGreen, 36.f);
    auto& billsTab =
        StyledButton(extra, "BillsTab", "Bills", RectSpec::At(kBottom, {0.f, 0.f}, {300.f, 90.f}),
                     pal::kOrange, 36.f);
    auto& close =
        StyledButton(*panel, "Close", "Close",
                     RectSpec::At(kBottomRight, {-30.f, 30.f}, {240.f, 90.f}), pal::kCoral, 40.f);
    OpensPopup(close, Popups::HUD);
    // Stock is ordered on the order screen, so this key opens that popup and needs nothing from
    // ComputerManager.
    OpensPopup(orderTab, Popups::OrderScreen);

    ComputerManager* pc = nullptr;
    w.Construct([&] {
        auto& v = tabs.AddComponent<VerticalLayoutGroup>();
        v.spacing = 16.f;
        auto& b = billRows.AddComponent<VerticalLayoutGroup>();
        b.spacing = 14.f;
        b.childAlignment = TextAnchor::UpperCenter;
        pc = &root.AddComponent<ComputerManager>();
        pc->LeftTabPrefab = kWebTab;
        pc->RightTabPrefab = kWebPanel;
        pc->LeftItemTransform = H(tabs);
        pc->RightItemTransform = H(right);
        pc->BillsPanel = H(bills);
        pc->BillsPlace = H(billRows);
        pc->BillPrefab = kBillRow;
    });
    billsTab.onClick.AddPersistentListener(pc, &ComputerManager::ShowBills);
    // The Prices key and its page are connected to each other alone; ComputerManager gets a handle
    // to neither.
    BuildPricesApp(*panel);
    ui._Popups.push_back({root.name(), H(root), Popups::Computer});
    // Hidden last, once the whole tree is built and listed; the popup starts closed.
    root.SetActive(false);
}

}  // namespace

// Registers the builder functions, not finished objects: a builder receives a root and fills it.
// This has to happen before the first card, row or tab is created by name, and before a web store
// picture is looked up by its path.
void AddOrderingTemplates(engine::Engine& eng) {
    auto& res = eng.resources();
    res.RegisterTemplate(kOrderCard, OrderCard);
    res.RegisterTemplate(kOrderLine, OrderLineRow);
    res.RegisterTemplate(kWebTab, WebTab);
    res.RegisterTemplate(kWebPanel, WebPanel);
    res.RegisterTemplate(kWebItemCard, WebItemCard);
    res.RegisterTemplate(kBillRow, BillRow);
    RegisterPictures(res);
}

// Builds a small editor for the price of one good, using the same row as the Prices page. The row
// starts without a good, so the editor gets handles to the name and cost labels and can fill them
// when it is opened for a tag.
void BuildPriceTagEditor(UIManager& ui, GameObject& hudRoot) {
    auto& w = hudRoot.world();
    GameObject& panel = RoundPanel(hudRoot, "PriceTagEditor", RectSpec::Centered({1300.f, 400.f}),
                                   pal::kPanel.WithAlpha(0.98f), 36.f);
    ui.FreePointerWhileShown(panel);
    GameObject& band = RoundPanel(panel, "Header", RectSpec::TopStrip(90.f), pal::kPurple, 36.f);
    BoldLabel(band, "Title", "Price tag", RectSpec::Fill(), 48.f, pal::kWhite);
    Label(panel, "Columns", "Good                 Cost            Sells at",
          RectSpec::At(kTopLeft, {30.f, -100.f}, {900.f, 44.f}), 28.f, pal::kInk,
          TextAnchor::MiddleLeft);
    PriceTagEditor* editor = nullptr;
    w.Construct([&] {
        // The component sits on the HUD root and not on the panel, so hiding the panel does not
        // switch the editor itself off.
        editor = &hudRoot.AddComponent<PriceTagEditor>();
        editor->Catalogue = w.engine().resources().LoadAsset<ShopItemScriptable>(kShopItemAsset);
    });
    editor->Panel = H(panel);
    // The editor is passed as the price list, so its row 0 is what the three keys act on. The row
    // adds its price label to PriceTexts itself and returns the other two labels.
    const auto [name, cost] = PriceRow(panel, *editor, 0, "Good", -160.f, nullptr);
    editor->NameText = H(*name);
    editor->CostText = H(*cost);
    Label(panel, "Hint", "A price above the list price sends some customers away",
          RectSpec::At(kBottomLeft, {30.f, 30.f}, {880.f, 60.f}), 28.f, pal::kInk,
          TextAnchor::MiddleLeft);
    auto& done =
        StyledButton(panel, "Done", "Done",
                     RectSpec::At(kBottomRight, {-24.f, 20.f}, {220.f, 80.f}), pal::kGreen, 38.f);
    done.onClick.AddPersistentListener(editor, &PriceTagEditor::Close);
    panel.SetActive(false);
}

// Call it once the HUD is in the manager's popup list; without that entry the screens are built,
// but the Order key and the delivery notice are not.
void BuildOrderScreens(UIManager& ui, GameObject& popups) {
    // Both builders append to _Popups, so they must finish before the loop below walks it:
    // appending during the walk could invalidate its iterators.
    BuildOrderScreen(ui, popups);
    BuildComputerScreen(ui, popups);
    // The phone-sized key on the HUD that opens the order screen: on the left, under the task
    // list's key, so it never covers the register's displays at the counter.
    for (const auto& p : ui._Popups) {
        // Other popups and entries whose object is gone are passed over, and the search ends at
        // the first HUD, so there is one Order key and one notice.
        if (p.Type != Popups::HUD || !p.Popup) continue;
        OpensPopup(StyledButton(*p.Popup, "Order", "Order",
                                RectSpec::At(kTopLeft, {36.f, -420.f}, {130.f, 190.f}),
                                pal::kSkyDeep, 36.f),
                   Popups::OrderScreen);
        // Where an order is: said for a few seconds under the mission bar and its highlight (the store's
        // delivery guide writes and shows it).
        GameObject& notice =
            RoundPanel(*p.Popup, "DeliveryNotice", RectSpec::At(kTop, {0.f, -330.f}, {1080.f, 120.f}),
                       pal::kSkyDeep.WithAlpha(0.94f), 30.f);
        auto& text = BoldLabel(notice, "Text", "", RectSpec::Fill(24.f, 8.f, 24.f, 8.f), 32.f,
                               pal::kWhite);
        // Text and panel both ignore the pointer, so a tap on the notice reaches whatever lies
        // beneath it.
        text.raycastTarget = false;
        if (auto* img = notice.GetComponent<engine::ui::Image>()) img->raycastTarget = false;
        notice.SetActive(false);
        break;
    }
}

}  // namespace game::content

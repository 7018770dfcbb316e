#pragma once
// Where the goods are: watches the delivery point's book and tells the player. A paid order is
// said on the HUD's notice ("Order on its way ..."), with the way to fetch it at once, and the
// guidance line leads to the truck while it travels; an arrival is said the same way and the
// line leads to the delivery point while anything waits there; then the line goes back to
// where it led before (the counter).

#include "ordering/DeliveryPoint.h"
#include "player/NavmeshPathDraw.h"

#include "platform/engine/Object.h"
#include "platform/engine/ui/Ui.h"

#include <set>
#include <string>

namespace game {

class DeliveryGuide : public engine::Component {
    SM_COMPONENT(DeliveryGuide, Point, Truck, Guide, Home, Notice, NoticeText, noticeSeconds,
                 shownFor)
  public:
    // Found by path at start when not set: the player's line and the HUD's notice.
    static constexpr const char* kGuidePath = "GuidePath";
    static constexpr const char* kNoticePath = "/GameUI/Popups/HUD/DeliveryNotice";

    engine::Handle<DeliveryPoint> Point;
    engine::Handle<engine::GameObject> Truck;
    engine::Handle<NavmeshPathDraw> Guide;
    engine::Handle<engine::GameObject> Home;  // where the line leads when no goods are on the way
    engine::Handle<engine::GameObject> Notice;
    engine::Handle<engine::ui::Text> NoticeText;
    float noticeSeconds = 8.f;
    float shownFor = -1.f;  // seconds the notice has been up; below 0: hidden

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // What the notice says for an order on its way / arrived ("2 x Bread, 1 x Milk").
    static std::string OnItsWayText(const std::string& goods, int seconds);
    static std::string ArrivedText(const std::string& goods);

  private:
    void Say(const std::string& text);
    void Lead(engine::GameObject* target);
    std::set<int32_t> travelling_, arrived_;
    engine::Handle<engine::GameObject> leading_;
    bool started_ = false, led_ = false;
};

}  // namespace game

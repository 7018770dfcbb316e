#pragma once
// The prize wheel. Its segments are named after their prize in coins; a fixed pointer named
// "Pointer" touches them as the wheel turns, and the segment touched last is the win. A spin
// draws how far the wheel turns (RandomZ degrees) and turns it with a slowing ease; claiming
// pays the win through the wallet, and the double button pays the same prize once more when a
// rewarded ad reports its reward. Each spin pays its claim and its double at most once.

#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiButton.h"
#include "platform/engine/ui/UiGraphics.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class rewardWheel;

// One segment of the wheel: a trigger whose object's name is its prize.
class wheelItem : public engine::Component {
    SM_COMPONENT(wheelItem, _rewardWheel)
  public:
    engine::Handle<rewardWheel> _rewardWheel;

    // Another trigger entered this segment: the pointer makes it the win.
    void OnTriggerEnter2D(engine::GameObject& other);
};

class Spinner : public engine::Component {
    SM_COMPONENT(Spinner, RandomZ, Collider1, Collider2, WheelValues, Segments, Pointer,
                 RewardWheel, SpinSeconds, spinning, angle)
  public:
    float RandomZ = 0.f;  // degrees of the last spin, an integer from 700 to 2999
    engine::Handle<engine::GameObject> Collider1;
    engine::Handle<engine::GameObject> Collider2;
    // One label per segment, in the order of the economy data's wheel prizes.
    std::vector<engine::Handle<engine::ui::Text>> WheelValues;
    // The segments in order round the wheel, counter-clockwise from the wheel's +x axis, each
    // covering an equal share of the circle.
    std::vector<engine::Handle<wheelItem>> Segments;
    engine::Handle<engine::GameObject> Pointer;  // fixed above the wheel's top
    engine::Handle<rewardWheel> RewardWheel;
    float SpinSeconds = 4.f;
    bool spinning = false;
    float angle = 0.f;  // degrees turned clockwise so far

    static constexpr int kMinSpin = 700;
    static constexpr int kMaxSpin = 2999;

    void Awake() override;
    void OnDisable() override;
    // Draws RandomZ and starts the wheel turning (nothing while it turns).
    void SpinNow();
    // Turns the wheel to `degrees` clockwise and lets the pointer touch what it now points at.
    void TurnTo(float degrees);
    // The segment under the pointer at the current angle (-1 without segments).
    int SegmentUnderPointer() const;
    // Where the pointer stands within that segment: 0 at its leading border, 1 at its other.
    float PointerWithinSegment() const;
    // Where the running (or last) spin ends, in degrees turned.
    float stopAngle() const { return target_; }

  private:
    engine::Routine Turn(float from, float by);
    void ShowPrizes();
    // The end of a turn of `by` degrees from `from`, moved to well inside the segment it
    // would end in, so the pointer never rests on a border between two prizes.
    float StopInside(float from, float by) const;
    int touched_ = -1;
    float target_ = 0.f;  // where the running spin ends
};

class rewardWheel : public engine::Component {
    SM_COMPONENT(rewardWheel, triggerObject, Wheel, ClaimButton, SpinButton, ResultText, Countdown)
  public:
    engine::Handle<engine::GameObject> triggerObject;  // the segment the pointer touched last
    engine::Handle<Spinner> Wheel;
    engine::Handle<engine::ui::Button> ClaimButton;
    engine::Handle<engine::ui::Button> SpinButton;
    engine::Handle<engine::ui::Text> ResultText;
    // The countdown panel shown before the double's ad; its event calls ShowDoubleAd. Without
    // one the ad shows at once.
    engine::Handle<engine::GameObject> Countdown;

    void Update() override;

    void SendSpinReward();
    void DoubleTheReward();
    // Shows the rewarded ad of the double offer made last.
    void ShowDoubleAd();

    // The wheel started a new spin: the last win is gone, both payments are open again.
    void NewSpin();
    // The wheel came to rest.
    void SpinStopped();
    // The prize of the current win, when there is one that reads as a decimal integer.
    std::optional<int> Prize() const;
    bool Claimed() const { return claimed_; }

  private:
    bool Spinning() const;
    // The won segment's label stands out (bigger, dark among the white ones) until the next
    // spin.
    void MarkWin(bool on);
    engine::Handle<engine::ui::Text> markedLabel_;
    engine::Color markedColor_;
    int spin_ = 0;
    bool claimed_ = false;
    bool doubleOffered_ = false;
    int doublePaidSpin_ = -1;
    std::optional<int> pendingDouble_;
};

}  // namespace game

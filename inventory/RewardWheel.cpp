/*
 * Runs the prize wheel from spin to payout. SpinNow draws an amount, settles the stopping angle at
 * once and turns the wheel there over several frames; a segment newly found under the pointer
 * reports itself as triggerObject, so the last one touched is the win. SpinStopped then announces
 * it, with the value read from the segment object's name. The prize can be claimed once per spin,
 * and once per spin the player can ask for an ad whose reward pays that prize as well; NewSpin
 * resets both.
 */
#include "inventory/RewardWheel.h"

#include "ads/AdsManager.h"
#include "economy/EconomySystemManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Ui.h"
#include "platform/engine/ui/UiOutline.h"
#include "ui/UIManager.h"

#include <glm/gtc/quaternion.hpp>

#include <charconv>
#include <cmath>

namespace game {

// ---------------------------------------------------------------- wheelItem

void wheelItem::OnTriggerEnter2D(engine::GameObject& other) {
    // TurnTo calls this directly, so the pointer object must carry exactly this name for a segment
    // to count.
    if (other.name() != "Pointer") return;
    if (rewardWheel* w = _rewardWheel.get())
        w->triggerObject = engine::Handle<engine::GameObject>(&gameObject());
}

// ---------------------------------------------------------------- Spinner

void Spinner::Awake() {
    ShowPrizes();
    // At rest with the pointer in the middle of a segment, not on a border; nothing is won
    // until the first spin touches a segment.
    if (!Segments.empty() && angle == 0.f) {
        // With 8 segments this is 22.5 degrees, which puts the pointer at 112.5, halfway through
        // the segment from 90 to 135. The rotation is set directly because TurnTo would report
        // that segment as touched, and so as a win.
        angle = 180.f / static_cast<float>(Segments.size());
        transform().localRotation = glm::angleAxis(glm::radians(-angle), glm::vec3(0.f, 0.f, 1.f));
    }
}

void Spinner::OnDisable() {
    // A routine stops with its object. The spin still ends where it was drawn to end, so
    // closing the popup mid-spin cannot pick the win.
    if (spinning) {
        // TurnTo comes before SpinStopped, which reads the segment it touches.
        TurnTo(target_);
        spinning = false;
        if (rewardWheel* w = RewardWheel.get()) w->SpinStopped();
    }
}

void Spinner::ShowPrizes() {
    EconomySystemManager* wallet = EconomySystemManager::instance.get();
    if (!wallet || !wallet->Economy) return;
    const auto& prizes = wallet->Economy->EconomyData.earnableItems.WheelRewards;
    for (size_t i = 0; i < WheelValues.size() && i < prizes.size(); ++i)
        if (auto* label = WheelValues[i].get()) label->text = std::to_string(prizes[i].Coin);
}

void Spinner::SpinNow() {
    if (spinning) return;
    RandomZ = static_cast<float>(engine().random().Range(kMinSpin, kMaxSpin + 1));
    spinning = true;
    target_ = StopInside(angle, RandomZ);
    // Clears the last win before the wheel moves, because the turn reports its segments to the
    // same field.
    if (rewardWheel* w = RewardWheel.get()) w->NewSpin();
    StartCoroutine(Turn(angle, target_ - angle));
}

engine::Routine Spinner::Turn(float from, float by) {
    // The floor of 0.1 keeps the division by seconds below away from zero.
    const float seconds = std::max(SpinSeconds, 0.1f);
    float t = 0.f;
    while (t < seconds) {
        co_await engine::NextFrame{};
        t += engine().time().deltaTime;
        const float u = std::min(t / seconds, 1.f);
        // Halfway through the time, u = 0.5 gives 1 - 0.125 = 0.875, so most of the turn is
        // already done.
        const float eased = 1.f - (1.f - u) * (1.f - u) * (1.f - u);  // slows to a stop
        TurnTo(from + by * eased);
    }
    TurnTo(from + by);
    spinning = false;
    if (rewardWheel* w = RewardWheel.get()) w->SpinStopped();
}

// At angle 22.5 with 8 segments, 112.5 / 45 gives segment 2. fmod keeps the sign of its input,
// hence the added 360 for a negative result, and the final min guards against an index rounded up
// to the segment count.
int Spinner::SegmentUnderPointer() const {
    if (Segments.empty()) return -1;
    const float share = 360.f / static_cast<float>(Segments.size());
    // The pointer sits at the top (90 degrees); turning clockwise brings the parts at larger
    // angles under it.
    float local = std::fmod(90.f + angle, 360.f);
    if (local < 0.f) local += 360.f;
    int i = static_cast<int>(local / share);
    return std::min(i, static_cast<int>(Segments.size()) - 1);
}

float Spinner::PointerWithinSegment() const {
    if (Segments.empty()) return 0.5f;
    const float share = 360.f / static_cast<float>(Segments.size());
    float local = std::fmod(90.f + angle, 360.f);
    if (local < 0.f) local += 360.f;
    return std::fmod(local, share) / share;
}

// Shifts the drawn stop within the segment it would reach anyway, to between 0.3 and 0.7 of its
// width. With 8 segments, from 22.5 and by 1003, the pointer would stand at 35.5 of 45, or 0.79;
// 1003 % 5 = 3 gives a wobble of 0.1, so the aim is 0.6 and the result 1017 instead of 1025.5.
float Spinner::StopInside(float from, float by) const {
    if (Segments.empty()) return from + by;
    const float share = 360.f / static_cast<float>(Segments.size());
    float local = std::fmod(90.f + from + by, 360.f);
    if (local < 0.f) local += 360.f;
    const float within = std::fmod(local, share) / share;
    // The middle of the segment, give or take a fifth of it (from the drawn amount), so the
    // wheel does not always stop dead centre.
    const float wobble = (static_cast<float>(static_cast<int>(std::abs(by)) % 5) - 2.f) * 0.1f;
    return from + by + (0.5f + wobble - within) * share;
}

void Spinner::TurnTo(float degrees) {
    angle = degrees;
    gameObject().transform().localRotation =
        glm::angleAxis(glm::radians(-degrees), glm::vec3(0.f, 0.f, 1.f));
    const int under = SegmentUnderPointer();
    // Staying in the same segment reports nothing, so a crossing counts once.
    if (under < 0 || under == touched_) return;
    touched_ = under;
    wheelItem* seg = Segments[static_cast<size_t>(under)].get();
    engine::GameObject* pointer = Pointer.get();
    if (seg && pointer) seg->OnTriggerEnter2D(*pointer);
}

// ---------------------------------------------------------------- rewardWheel

bool rewardWheel::Spinning() const {
    const Spinner* s = Wheel.get();
    return s && s->spinning;
}

std::optional<int> rewardWheel::Prize() const {
    const engine::GameObject* seg = triggerObject.get();
    if (!seg) return std::nullopt;
    const std::string& name = seg->name();
    int value = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole name must be a number: "50" is a prize, "50x" is not.
    if (ec != std::errc() || end != name.data() + name.size() || name.empty()) return std::nullopt;
    return value;
}

void rewardWheel::NewSpin() {
    triggerObject.reset();
    ++spin_;
    claimed_ = false;
    doubleOffered_ = false;
    // A double still waiting on the countdown belongs to the old spin and is dropped.
    pendingDouble_.reset();
    if (auto* ui = UIManager::instance.get())
        if (auto* twice = ui->Coin2xObject.get()) twice->SetActive(true);
    if (auto* label = ResultText.get()) label->text = "";
    MarkWin(false);
}

void rewardWheel::SpinStopped() {
    auto prize = Prize();
    if (auto* label = ResultText.get())
        label->text = prize ? "You won " + std::to_string(*prize) + " Coins!" : "";
    MarkWin(prize.has_value());
}

void rewardWheel::MarkWin(bool on) {
    // Undoes the previous mark first; otherwise marking the same label twice would save the dark
    // colour as its own.
    if (auto* old = markedLabel_.get()) {
        old->gameObject().transform().localScale = glm::vec3(1.f);
        old->color = markedColor_;
        if (auto* o = old->gameObject().GetComponent<engine::Outline>()) o->outlineOn = false;
    }
    markedLabel_.reset();
    engine::GameObject* seg = triggerObject.get();
    if (!on || !seg) return;
    auto* label = seg->GetComponentInChildren<engine::ui::Text>();
    if (!label) return;
    markedLabel_ = engine::Handle<engine::ui::Text>(label);
    markedColor_ = label->color;
    label->color = engine::Color{0.17f, 0.18f, 0.26f, 1.f};  // dark among the white prizes
    label->gameObject().transform().localScale = glm::vec3(1.12f);
    auto* outline = label->gameObject().GetComponent<engine::Outline>();
    if (!outline) outline = &label->gameObject().AddComponent<engine::Outline>();
    outline->effectColor = engine::Color{1.f, 1.f, 1.f, 1.f};
    outline->effectWidth = 3.f;
    outline->outlineOn = true;
}

void rewardWheel::Update() {
    const bool win = Prize().has_value() && !Spinning();
    if (auto* b = ClaimButton.get()) b->interactable = win && !claimed_;
    if (auto* b = SpinButton.get()) b->interactable = !Spinning();
    if (auto* ui = UIManager::instance.get())
        if (auto* twice = ui->Coin2xObject.get())
            if (auto* b = twice->GetComponent<engine::ui::Button>())
                b->interactable = win && !doubleOffered_;
}

void rewardWheel::SendSpinReward() {
    if (Spinning() || claimed_) return;
    auto prize = Prize();
    if (!prize) return;
    EconomySystemManager* wallet = EconomySystemManager::instance.get();
    if (!wallet) return;
    // Set only once the wallet is known to exist, so a missing wallet leaves the prize claimable.
    claimed_ = true;
    wallet->SpinReward(*prize);
    if (auto* ui = UIManager::instance.get())
        if (auto* panel = ui->Spinner.get()) panel->SetActive(false);
    gameObject().SetActive(false);
}

void rewardWheel::DoubleTheReward() {
    if (Spinning() || doubleOffered_) return;
    auto prize = Prize();
    if (!prize) return;
    doubleOffered_ = true;
    pendingDouble_ = prize;
    if (auto* ui = UIManager::instance.get())
        if (auto* twice = ui->Coin2xObject.get()) twice->SetActive(false);
    if (engine::GameObject* countdown = Countdown.get()) {
        countdown->SetActive(true);
        return;
    }
    ShowDoubleAd();
}

void rewardWheel::ShowDoubleAd() {
    if (engine::GameObject* countdown = Countdown.get()) countdown->SetActive(false);
    if (!pendingDouble_) return;
    const int prize = *pendingDouble_;
    // Taken out before the ad is shown, so a second call finds nothing pending and shows no second
    // ad.
    pendingDouble_.reset();
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) return;
    auto self = handle<rewardWheel>();
    const int spin = spin_;
    // The callback carries its own spin number and prize, since a new spin may change the members
    // before the reward arrives. It still pays when the wheel itself is gone.
    ads->RewardUser.Set([self, spin, prize] {
        rewardWheel* w = self.get();
        // One doubled prize per spin, whatever arrives later.
        if (w && w->doublePaidSpin_ == spin) return;
        if (w) w->doublePaidSpin_ = spin;
        if (auto* wallet = EconomySystemManager::instance.get()) wallet->SpinReward(prize);
    });
    ads->ShowRewardedAd();
}

}  // namespace game

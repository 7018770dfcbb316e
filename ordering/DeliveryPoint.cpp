#include "ordering/DeliveryPoint.h"

#include "platform/engine/Bounded.h"

#include "market/Item.h"
#include "player/CurvedMotion.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace game {

namespace {
constexpr float kWorkInterval = 0.25f;  // seconds between two looks at the book
constexpr float kSaveInterval = 1.f;    // travel times are saved about once a second
constexpr float kSlotTolerance = 0.3f;  // a piece this far off its slot has been taken away
}  // namespace

void DeliveryPoint::Awake() {
    instance = engine::Handle<DeliveryPoint>(this);
    // The one load that reports a damaged book; what it repaired is saved, so the frequent
    // reloads below read the repaired book.
    auto& store = engine().settings();
    const std::string before = store.GetString(OrderBook::kKey);
    book = OrderBook::Load(store, &engine().log());
    if (store.HasKey(OrderBook::kKey) && engine::ToJsonText(book) != before)
        OrderBook::Save(store, book);
}

void DeliveryPoint::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void DeliveryPoint::Update() {
    const float dt = engine().time().deltaTime;
    sinceWork_ += dt;
    if (sinceWork_ < kWorkInterval) return;
    const float elapsed = sinceWork_;
    sinceWork_ = 0.f;
    Work(elapsed, false);
}

void DeliveryPoint::Advance(float seconds) {
    Work(std::max(seconds, 0.f), false);
}

void DeliveryPoint::ArriveAll() {
    Work(0.f, true);
}

glm::vec3 DeliveryPoint::SlotPosition(int slot) const {
    const int perLayer = slotColumns * slotRows;
    const int layer = slot / perLayer, inLayer = slot % perLayer;
    const int col = inLayer % slotColumns, row = inLayer / slotColumns;
    // The front row (on the side the goods face, +z) fills first: nearest the player's reach.
    const glm::vec3 local{
        (static_cast<float>(col) - 0.5f * static_cast<float>(slotColumns - 1)) * slotPitch,
        static_cast<float>(layer) * layerPitch,
        (0.5f * static_cast<float>(slotRows - 1) - static_cast<float>(row)) * slotPitch};
    const auto* origin = Slots.get();
    return origin ? origin->transform().TransformPoint(local) : transform().TransformPoint(local);
}

void DeliveryPoint::Work(float seconds, bool arriveAll) {
    auto& store = engine().settings();
    // The order screen adds lines to the saved book; travel times counted here since the last
    // save are kept. A saved book that has not changed since it was last read or written here
    // is this book without the travel counted since: nothing to read again.
    std::string text = store.GetString(OrderBook::kKey);
    if (!seen_ || *seen_ != text || !store.HasKey(OrderBook::kKey)) {
        OrderBookData saved = OrderBook::Load(store);
        for (DeliveryLine& line : saved.Lines)
            for (const DeliveryLine& mine : book.Lines)
                if (mine.Id == line.Id && !line.Arrived && mine.SecondsLeft >= 0.f &&
                    (line.SecondsLeft < 0.f || mine.SecondsLeft < line.SecondsLeft))
                    line.SecondsLeft = mine.SecondsLeft;
        book = std::move(saved);
        seen_ = std::move(text);
    }
    bool changed = false, urgent = false;

    if (auto* truck = Truck.get(); truck && TruckBay) {
        glm::vec3 d = truck->transform().position() - TruckBay->transform().position();
        d.y = 0.f;
        TruckAtBay = glm::length(d) <= truckReach;
    } else {
        TruckAtBay = false;
    }
    arriveAll = arriveAll || TruckAtBay;

    // Travel.
    for (DeliveryLine& line : book.Lines) {
        if (line.Arrived) continue;
        if (line.SecondsLeft < 0.f) {
            line.SecondsLeft = deliverySeconds;
            changed = urgent = true;
        }
        const float before = line.SecondsLeft;
        line.SecondsLeft = std::max(0.f, line.SecondsLeft - seconds);
        if (line.SecondsLeft != before) changed = true;
        if (line.SecondsLeft <= 0.f || arriveAll) {
            line.SecondsLeft = 0.f;
            line.Arrived = true;
            changed = urgent = true;
            engine().log().Info("Delivery arrived: {} x {}", line.Count, line.Name);
        }
    }

    // Pieces that reached a shelf are delivered; pieces that are gone are laid out again.
    for (auto it = pieces_.begin(); it != pieces_.end();) {
        Item* item = it->item.get();
        if (!it->object || !item) {
            it = pieces_.erase(it);
            continue;
        }
        if (item->IsOnShelf()) {
            auto line = std::find_if(book.Lines.begin(), book.Lines.end(),
                                     [&](const DeliveryLine& l) { return l.Id == it->lineId; });
            if (line != book.Lines.end()) --line->Count;
            changed = urgent = true;
            it = pieces_.erase(it);
            continue;
        }
        ++it;
    }
    const auto emptied = std::remove_if(book.Lines.begin(), book.Lines.end(),
                                        [](const DeliveryLine& l) { return l.Count <= 0; });
    if (emptied != book.Lines.end()) {
        book.Lines.erase(emptied, book.Lines.end());
        changed = urgent = true;
    }

    // Lay out what has arrived, on the slots no piece occupies.
    std::vector<bool> taken(static_cast<size_t>(std::max(SlotCount(), 0)), false);
    for (const Piece& p : pieces_) {
        if (p.slot < 0 || p.slot >= SlotCount()) continue;
        const glm::vec3 at = p.object->transform().position();
        if (glm::length(at - SlotPosition(p.slot)) <= kSlotTolerance)
            taken[static_cast<size_t>(p.slot)] = true;
    }
    size_t nextFree = 0;
    auto freeSlot = [&]() -> int {
        while (nextFree < taken.size() && taken[nextFree]) ++nextFree;
        return nextFree < taken.size() ? static_cast<int>(nextFree) : -1;
    };
    Waiting = Travelling = 0;
    for (const DeliveryLine& line : book.Lines) {
        if (!line.Arrived) {
            Travelling = engine::bounded::Add(Travelling, line.Count);
            continue;
        }
        Waiting = engine::bounded::Add(Waiting, line.Count);
        int live = static_cast<int>(std::count_if(
            pieces_.begin(), pieces_.end(), [&](const Piece& p) { return p.lineId == line.Id; }));
        for (; live < line.Count; ++live) {
            const int slot = freeSlot();
            if (slot < 0) break;
            engine::GameObject* parent = Slots ? Slots.get() : &gameObject();
            engine::GameObject* go = world().Instantiate(line.ItemObject, SlotPosition(slot),
                                                         transform().rotation(), parent);
            if (!go) {
                engine().log().Info("Delivered goods {} have no template \"{}\"", line.Name,
                                    line.ItemObject);
                break;
            }
            taken[static_cast<size_t>(slot)] = true;
            pieces_.push_back({line.Id, slot, engine::Handle<engine::GameObject>(go),
                               engine::Handle<Item>(go->GetComponent<Item>())});
        }
    }

    sinceSave_ += seconds;
    if (urgent || (changed && sinceSave_ >= kSaveInterval)) {
        OrderBook::Save(store, book);
        seen_ = store.GetString(OrderBook::kKey);
        sinceSave_ = 0.f;
    }
}

}  // namespace game

#pragma once
// Goods never jump into place, they fly: CurvedMotion moves its object along an arc into a
// target cell (a rack cell or the cell that stands for the player's hand), with a scale bounce
// at take-off and at landing and a spin half-way, parents the object under the cell once it has
// landed and reports the landing (OnLanded). It is motion only: it knows no market. Which cell a
// piece may fly to, and what the flight means for the shelves, is the caller's business (the
// hand, the look ray, the market's registration: player/ShelfGoods.h).
//
// With MoveOnStart, Register runs 1.0-1.5 s after the object starts; it asks whoever answers
// RegisterRequest (the goods' wiring: the market manager) for a cell to fly to.
//
// MoveObjectInProjectile glides an object towards a target point every frame.

#include "market/Item.h"
#include "market/RackSystem.h"

#include "platform/engine/Curve.h"
#include "platform/engine/Events.h"

#include "platform/engine/Object.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {

// The curve type lives with the engine; the goods' templates name it here.
using engine::CurveKey;
using engine::FloatCurve;

class CurvedMotion : public engine::Component {
    SM_COMPONENT(CurvedMotion, endPoint, isRegistered, motionCurve, duration, scaleDuration,
                 startScale, endScale, rotationDuration, rotationAngles, originalScale, MoveOnStart)

  public:
    engine::Handle<RackCells> endPoint;  // current target cell (also the cell it is taken from)
    StockFlag isRegistered{*this};       // the piece is registered stock (the ledger's view)
    FloatCurve motionCurve = FloatCurve::Arc(1.f);  // height added at each progress value
    float duration = 2.f;
    float scaleDuration = 0.2f;
    glm::vec3 startScale{2.f, 2.f, 2.f};
    glm::vec3 endScale{2.f, 2.f, 2.f};
    float rotationDuration = 0.5f;
    glm::vec3 rotationAngles{0.f, 360.f, 0.f};
    glm::vec3 originalScale{1.f};
    bool MoveOnStart = false;

    void Start() override;

    // Raised when a flight has landed and the object hangs under its cell (endPoint).
    engine::AuthoredEvent<> OnLanded;
    // Answers Register: finds the object a cell and flies it there (set by the goods' wiring).
    engine::Slot<CurvedMotion&> RegisterRequest;

    // Flies the object into `EndPoint`, parents it there on landing and raises OnLanded.
    void MoveObject(RackCells& EndPoint);
    // Asks RegisterRequest for a shelf cell to fly to; nothing when nobody answers.
    void Register();
    // start + (end - start) * clamp(t, 0, 1) + (0, curve(t), 0).
    static glm::vec3 CalculateCurve(const glm::vec3& start, const glm::vec3& end,
                                    const FloatCurve& curve, float t);

    // The arc step with this motion's curve.
    glm::vec3 CurvePoint(glm::vec3 start, glm::vec3 end, float t);
    // Whether a flight started by MoveObject has not landed yet.
    bool IsFlying() { return flights_ > 0; }

  private:
    void Land();
    int flights_ = 0;
};

class MoveObjectInProjectile : public engine::Component {
    SM_COMPONENT(MoveObjectInProjectile, MovingSpeed, Move, isMoving, EndPoint)

  public:
    float MovingSpeed = 1.f;
    bool Move = false;
    bool isMoving = false;
    engine::Handle<engine::GameObject> EndPoint;

    void Update() override;
};

}  // namespace game

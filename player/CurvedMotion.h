#pragma once
// Goods never jump into place, they fly: CurvedMotion moves its object along an arc into a
// target cell (a rack cell or the cell that stands for the player's hand), with a scale bounce
// at take-off and at landing and a spin half-way, and parents the object under the cell once it
// has landed. With MoveOnStart a piece registers with the market manager 1.0-1.5 s after it
// starts and flies into the shelf cell it is given.
//
// MoveObjectInProjectile glides an object towards a target point every frame.

#include "market/RackSystem.h"

#include "platform/engine/Object.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {

// One key of a FloatCurve: value at time, with the slopes on either side.
struct CurveKey {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
    SM_RECORD(CurveKey, time, value, inTangent, outTangent)
};

// A curve of one float over time: cubic Hermite between keys (sorted by time), constant
// before the first and after the last key; zero when it has no keys.
struct FloatCurve {
    std::vector<CurveKey> keys;
    SM_RECORD(FloatCurve, keys)

    float Evaluate(float t) const;
    // A hump from 0 up to `height` at the middle and back to 0.
    static FloatCurve Arc(float height);
    static FloatCurve Constant(float value);
};

class CurvedMotion : public engine::Component {
    SM_COMPONENT(CurvedMotion, endPoint, isRegistered, motionCurve, duration, scaleDuration,
                 startScale, endScale, rotationDuration, rotationAngles, originalScale, MoveOnStart)

  public:
    engine::Handle<RackCells> endPoint;  // current target cell (also the cell it is taken from)
    bool isRegistered = false;           // registered on a shelf by the market manager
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

    // Flies the object into `EndPoint` and parents it there on landing. A cell that belongs to
    // a rack also records the piece on the shelf (MarketManager::RegisterPlacedItem) when the
    // market has not registered it yet: pieces the player puts back count as stock.
    void MoveObject(RackCells& EndPoint);
    // Asks the market manager for a shelf cell and flies there.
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

/*
 * Flies an object into a cell by starting several timed tweens at once and chaining the rest from
 * their completion callbacks. MoveObject counts the flight and schedules the arc, the take-off
 * pulse, the spin and the landing pulse. The end of the landing pulse, not of the arc, calls Land,
 * which parents the object and raises OnLanded. A simpler component closes a fraction of the
 * distance to its target each frame.
 */
#include "player/CurvedMotion.h"

#include "platform/engine/Engine.h"
#include "platform/engine/tween/Tween.h"

#include <algorithm>

namespace game {

// ---- curved motion ----

void CurvedMotion::Start() {
    // The random delay spreads out the requests of pieces that start together.
    if (MoveOnStart) Invoke(&CurvedMotion::Register, engine().random().Range(1.0f, 1.5f));
}

void CurvedMotion::Register() {
    RegisterRequest.Invoke(*this);
}

glm::vec3 CurvedMotion::CalculateCurve(const glm::vec3& start, const glm::vec3& end,
                                       const FloatCurve& curve, float t) {
    // The curve gets the raw t while the straight part is clamped, so only the height can respond
    // to progress outside 0..1.
    const float h = curve.Evaluate(t);
    const float tc = std::clamp(t, 0.f, 1.f);
    return start + (end - start) * tc + glm::vec3(0.f, h, 0.f);
}

glm::vec3 CurvedMotion::CurvePoint(glm::vec3 start, glm::vec3 end, float t) {
    return CalculateCurve(start, end, motionCurve, t);
}

void CurvedMotion::MoveObject(RackCells& EndPoint) {
    endPoint = engine::Handle<RackCells>(&EndPoint);
    originalScale = transform().localScale;

    auto* tweens = engine::TweenSystem::Of(engine());
    // Leaving before the count goes up means IsFlying does not report a flight that could not
    // start.
    if (!tweens) return;
    engine::Handle<engine::GameObject> self(&gameObject());
    engine::Handle<CurvedMotion> me(this);
    ++flights_;

    // Flight along the arc.
    tweens
        ->To(0.f, 1.f, duration,
             [this](float t) {
                 // Both ends are read on each step, so a moving cell is followed. At t = 1 the
                 // straight part reaches the cell from wherever the object is, with the curve's
                 // value at 1 added on top.
                 RackCells* cell = endPoint.get();
                 if (!cell) return;
                 transform().setPosition(CalculateCurve(
                     transform().position(), cell->transform().position(), motionCurve, t));
             })
        .SetTarget(*this)
        .SetEase(engine::Ease::Linear);

    // Take-off pulse.
    const glm::vec3 rest = originalScale;
    const float pulse = scaleDuration;
    tweens->Scale(self, startScale, pulse)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([tweens, self, rest, pulse] {
            tweens->Scale(self, rest, pulse * 0.5f).SetEase(engine::Ease::InBounce);
        });

    // Landing pulse, then the object settles under its cell.
    const glm::vec3 landing = endScale;
    // With the defaults the pulse starts at 2 - 0.2 = 1.8 s, grows until 2.0 and shrinks for 0.1
    // more, so at normal time scale Land comes about 0.1 s after the arc ends.
    tweens
        ->DelayedCall(
            std::max(0.f, duration - scaleDuration),
            [me, tweens, self, rest, landing, pulse] {
                tweens->Scale(self, landing, pulse)
                    .SetEase(engine::Ease::OutBounce)
                    .OnComplete([me, tweens, self, rest, pulse] {
                        tweens->Scale(self, rest, pulse * 0.5f)
                            .SetEase(engine::Ease::InBounce)
                            .OnComplete([me] {
                                if (CurvedMotion* m = me.get()) m->Land();
                            });
                    });
            },
            /*realtime=*/true)
        .SetTarget(*this);

    // Spin, centred on the middle of the flight.
    const glm::vec3 angles = rotationAngles;
    const float spin = rotationDuration;
    // With the defaults the spin runs from 1 - 0.25 = 0.75 s to 1.25 s, evenly about the halfway
    // point. A spin longer than the flight starts at once.
    tweens
        ->DelayedCall(
            std::max(0.f, duration * 0.5f - rotationDuration * 0.5f),
            [tweens, self, angles, spin] {
                tweens->Rotate(self, angles, spin, engine::RotateMode::FullTurns)
                    .SetEase(engine::Ease::OutQuad);
            },
            /*realtime=*/true)
        .SetTarget(*this);
}

void CurvedMotion::Land() {
    if (flights_ > 0) --flights_;
    // Parenting comes before the event, so listeners find the object under its cell. If the cell
    // is gone the parent stays as it was and the event is still raised.
    if (RackCells* cell = endPoint.get()) gameObject().SetParent(&cell->gameObject(), true);
    OnLanded.Invoke();
}

// ---- glide ----

void MoveObjectInProjectile::Update() {
    engine::GameObject* target = EndPoint.get();
    if (!target || !Move) return;
    const glm::vec3 p = transform().position();
    const glm::vec3 q = target->transform().position();
    if (glm::distance(p, q) <= 0.1f) return;
    isMoving = true;
    // The clamp keeps a long frame from shooting past the target; at speed 1 a frame of 0.02 s
    // closes 2% of the gap.
    const float f = std::clamp(MovingSpeed * engine().time().deltaTime, 0.f, 1.f);
    transform().setPosition(p + (q - p) * f);
}

}  // namespace game

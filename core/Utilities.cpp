/*
 * Drives several independent scene behaviours from the engine's enable, start and update
 * callbacks. They share no state: the timed removal relies on a pending invoke, and the showcase
 * walk on flags that carry its stage from frame to frame.
 */
#include "core/Utilities.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"

#include <algorithm>

namespace game {

void DestroyAfter::OnEnable() {
    Invoke(&DestroyAfter::DestroyOrHide, Delay);
}

void DestroyAfter::OnDisable() {
    CancelInvoke(&DestroyAfter::DestroyOrHide);
}

void DestroyAfter::DestroyOrHide() {
    if (HideOnly)
        gameObject().SetActive(false);
    else
        world().Destroy(&gameObject());
}

void LookAtCamera::Update() {
    if (auto* cam = engine::Camera::main(world()))
        transform().LookAt(cam->transform().position());
}

void LoadSceneAdditivly::Start() {
    const auto& open = world().scenes();
    const bool already = std::any_of(open.begin(), open.end(), [this](const auto& s) {
        // A kept scene with this build index does not count as open, so it does not block the
        // load.
        return s->buildIndex == SceneIDtoLoad && !s->kept;
    });
    if (already) {
        engine().log().Info("Scene {} is already open", SceneIDtoLoad);
        return;
    }
    world().LoadSceneAdditive(SceneIDtoLoad);
}

void DisabePlayer::Start() {
    player = engine::Handle<engine::GameObject>(world().Find("Player"));
    if (auto* p = player.get()) p->SetActive(false);
}

void Presentation::Update() {
    // Scaling by the frame time keeps the speed the same at any frame rate: a 0.02 s frame moves
    // 0.015 units.
    const float step = kSpeed * engine().time().deltaTime;
    const glm::vec3 leftAxis = -transform().right();
    const float x = transform().position().x;
    if (x < kFarX && left) {
        transform().Translate(leftAxis * step, true);
    } else if (!rotated) {
        // Cleared so that x dropping below kFarX on the way back cannot restart the first leg.
        left = false;
        transform().Rotate({0.f, 180.f, 0.f}, true);
        rotated = true;
    } else if (x > kNearX) {
        // The left axis is read from the transform each frame, so after the half turn the same
        // step leads back towards kNearX.
        transform().Translate(leftAxis * step, true);
    } else if (!move) {
        transform().Rotate({0.f, -90.f, 0.f}, true);
        move = true;
    }
}

}  // namespace game

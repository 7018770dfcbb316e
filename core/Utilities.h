#pragma once
// Small behaviours scenes combine freely: timed self-removal, facing the camera, loading a
// scene next to the open ones, switching the player off, and the showcase walk.

#include "platform/engine/Object.h"

namespace game {

// Removes (or only hides) its object `Delay` seconds after it is enabled; disabling it first
// cancels the removal, and enabling it again waits the full delay anew.
class DestroyAfter : public engine::Component {
    SM_COMPONENT(DestroyAfter, Delay, HideOnly)
  public:
    float Delay = 0.f;
    bool HideOnly = false;

    void OnEnable() override;
    void OnDisable() override;
    void DestroyOrHide();
};

// Turns its object every frame so that its forward axis points at the main camera (labels and
// bubbles above characters).
class LookAtCamera : public engine::Component {
    SM_COMPONENT(LookAtCamera)
  public:
    void Update() override;
};

// At start, opens the scene with build index `SceneIDtoLoad` next to the current one. A scene
// that is already open is not opened a second time.
class LoadSceneAdditivly : public engine::Component {
    SM_COMPONENT(LoadSceneAdditivly, SceneIDtoLoad)
  public:
    int SceneIDtoLoad = 0;

    void Start() override;
};

// At start, finds the object named "Player" and switches it off; with no player it does nothing.
class DisabePlayer : public engine::Component {
    SM_COMPONENT(DisabePlayer, player)
  public:
    engine::Handle<engine::GameObject> player;

    void Start() override;
};

// The showcase walk: along its left axis up to x 35.5, a half turn, back down to x 20, then a
// quarter turn, and it stands still.
class Presentation : public engine::Component {
    SM_COMPONENT(Presentation, left, rotated, move)
  public:
    bool left = true;
    bool rotated = false;
    bool move = false;

    static constexpr float kSpeed = 0.75f;
    static constexpr float kFarX = 35.5f;
    static constexpr float kNearX = 20.f;

    void Update() override;
};

}  // namespace game

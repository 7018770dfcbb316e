#pragma once
// Run-wide keepers of the main-menu scene: the reference holder (its object and everything
// below it exist once, from the first scene on) and the no-internet notice.

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"

namespace game {

class Referance : public engine::Component {
    SM_COMPONENT(Referance, instance)
  public:
    static inline engine::Instance<Referance> instance;
    void Awake() override;
};

class InternetCheckManager : public engine::Component {
    SM_COMPONENT(InternetCheckManager, instance, InterNetCheckPanel)
  public:
    static inline engine::Instance<InternetCheckManager> instance;
    engine::Handle<engine::GameObject> InterNetCheckPanel;  // the notice, authored

    static constexpr float kCheckSeconds = 5.f;

    void Awake() override;
    void Start() override;
    // Shows the notice when the device has no network at all, hides it otherwise.
    void CheckNetwork();
};

}  // namespace game

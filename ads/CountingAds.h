#pragma once
// A countdown label shown before an ad: when its panel is enabled it counts 2, 1, 0 a second
// apart and, a second after showing 0, fires Adscall once. Disabling the panel stops it;
// enabling it again starts from 3.

#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiButton.h"
#include "platform/engine/ui/UiGraphics.h"

namespace game {

class CountingAds : public engine::Component {
    SM_COMPONENT(CountingAds, countingtext, counter, Adscall)
  public:
    engine::Handle<engine::ui::Text> countingtext;
    int32_t counter = 3;
    engine::AuthoredEvent<> Adscall;

    void OnEnable() override;
    engine::Routine StartCounting();
};

}  // namespace game

/*
 * Runs a countdown as a coroutine on a shared counter, which OnEnable sets and the loop lowers.
 */
#include "ads/CountingAds.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Ui.h"

#include <string>

namespace game {

void CountingAds::OnEnable() {
    counter = 3;
    StartCoroutine(StartCounting());
}

engine::Routine CountingAds::StartCounting() {
    while (counter != 0) {
        --counter;
        // Without a label the count still runs and Adscall still fires.
        if (auto* label = countingtext.get()) label->text = std::to_string(counter);
        engine().log().Info("counter when not zero");
        co_await engine::WaitForSeconds(1.f);
    }
    engine().log().Info("counter when  zero");
    Adscall.Invoke();
}

}  // namespace game

#pragma once
// The game-wide events. Listeners add a handler and remove the same handler; raising an event
// with no handler does nothing. Everything runs on the main thread. Each engine has its own
// handlers (platform/engine/EngineLocal.h): the names reach those of the engine that runs.

#include "platform/engine/Audio.h"
#include "platform/engine/EngineLocal.h"
#include "platform/engine/Events.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

struct EventsManager {
    struct ShowGameObjectTag {};
    struct OnTaskCompletedTag {};
    struct OnLevelFailedTag {};
    struct OnLevelCompletedTag {};
    struct OnSaleCompletedTag {};
    struct OnZoneEnteredTag {};
    struct OnCustomerLostTag {};
    using BgMusicSlot = engine::Slot<std::shared_ptr<engine::AudioClip>, float>;

    static inline engine::PerEngine<engine::StaticEvent<bool>, ShowGameObjectTag> ShowGameObject;
    static inline engine::PerEngine<engine::StaticEvent<>, OnTaskCompletedTag> OnTaskCompleted;
    static inline engine::PerEngine<engine::StaticEvent<>, OnLevelFailedTag> OnLevelFailed;
    static inline engine::PerEngine<engine::StaticEvent<>, OnLevelCompletedTag> OnLevelCompleted;
    // The store's loop, for the missions that listen to it (tasks/TaskSteps.h): the checkout
    // raises OnSaleCompleted once per finished sale with the goods' names and the amount paid.
    static inline engine::PerEngine<engine::StaticEvent<const std::vector<std::string>&, int>,
                                    OnSaleCompletedTag>
        OnSaleCompleted;
    // The store's trigger zones (the counter, the delivery point, each rack): the zone's relay
    // raises OnZoneEntered with the zone's name when the player walks in.
    static inline engine::PerEngine<engine::StaticEvent<const std::string&>, OnZoneEnteredTag>
        OnZoneEntered;
    // A customer left without buying: "missing_goods", "too_expensive" or "waited_too_long".
    static inline engine::PerEngine<engine::StaticEvent<const std::string&>, OnCustomerLostTag>
        OnCustomerLost;
    // Single handler (the audio manager's SetBgMusic): assigning replaces, clearing empties.
    static inline engine::PerEngine<BgMusicSlot> OnBgMusicUpdate;

    // Drops every handler of the running engine: the state of a fresh game boot.
    static void Reset() {
        ShowGameObject.Clear();
        OnTaskCompleted.Clear();
        OnLevelFailed.Clear();
        OnLevelCompleted.Clear();
        OnSaleCompleted.Clear();
        OnZoneEntered.Clear();
        OnCustomerLost.Clear();
        OnBgMusicUpdate.Clear();
    }
};

}  // namespace game

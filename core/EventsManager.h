#pragma once
// The game-wide events. Listeners add a handler and remove the same handler; raising an event
// with no handler does nothing. Everything runs on the main thread.

#include "platform/engine/Audio.h"
#include "platform/engine/Events.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

struct EventsManager {
    static inline engine::StaticEvent<bool> ShowGameObject;
    static inline engine::StaticEvent<> OnTaskCompleted;
    static inline engine::StaticEvent<> OnLevelFailed;
    static inline engine::StaticEvent<> OnLevelCompleted;
    // The store's loop, for the missions that listen to it (tasks/TaskSteps.h): the checkout
    // raises OnSaleCompleted once per finished sale with the goods' names and the amount paid.
    static inline engine::StaticEvent<const std::vector<std::string>&, int> OnSaleCompleted;
    // Single handler (the audio manager's SetBgMusic): assigning replaces, clearing empties.
    static inline engine::Slot<std::shared_ptr<engine::AudioClip>, float> OnBgMusicUpdate;

    // Drops every handler: the state of a fresh process, for a new game boot.
    static void Reset() {
        ShowGameObject.Clear();
        OnTaskCompleted.Clear();
        OnLevelFailed.Clear();
        OnLevelCompleted.Clear();
        OnSaleCompleted.Clear();
        OnBgMusicUpdate.Clear();
    }
};

}  // namespace game

#pragma once
// The first-wins rule of the game's managers: the first copy becomes the class's instance; a
// later copy switches its object off at once (so none of it runs) and destroys it.

#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace game {

// Returns whether `self` is the live instance. With `keep` the instance's object survives
// scene loads.
template <class T>
bool ClaimInstance(T& self, engine::Handle<T>& instance, bool keep) {
    if (instance && instance.get() != &self) {
        self.gameObject().SetActive(false);
        self.world().Destroy(&self.gameObject());
        return false;
    }
    instance = engine::Handle<T>(&self);
    if (keep) self.world().DontDestroyOnLoad(&self.gameObject());
    return true;
}

}  // namespace game

#pragma once
// The first-wins rule of the game's managers: the first copy becomes the class's instance in its
// engine; a later copy in the same engine switches its object off at once (so none of it runs)
// and destroys it. Another engine's managers never count.

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace game {

// Returns whether `self` is the live instance. With `keep` the instance's object survives
// scene loads.
template <class T>
bool ClaimInstance(T& self, const engine::Instance<T>&, bool keep) {
    engine::Handle<T>& instance = engine::Instance<T>::In(self.engine());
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

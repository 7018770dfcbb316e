#pragma once
// The fittings and decorations bought in the main store, standing in the store: each one is
// shown while the player owns the shop item of its ID (bought, or owned from the start).

#include "platform/engine/Object.h"

#include <string>
#include <vector>

namespace game {

class StoreFittings : public engine::Component {
  public:
    struct Fitting {
        std::string ID;
        engine::Handle<engine::GameObject> Object;
        SM_RECORD(Fitting, ID, Object)
    };
    SM_COMPONENT(StoreFittings, Fittings)

    std::vector<Fitting> Fittings;

    void Start() override { Refresh(); }
    // Shows the fittings the player owns and hides the rest.
    void Refresh();
    // Whether the shop item with this ID is owned.
    static bool Owns(const std::string& id);
};

}  // namespace game

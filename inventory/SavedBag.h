#pragma once
// Every read and write of the saved bag and of the saved slot inventory goes through here.
// A writer never writes its own copy over the saved one: it reloads the saved record, applies
// its change to what is saved now and writes that back at once, so two writers in one frame
// both keep their change. An empty field is first filled from its default JSON (and saved).

#include "inventory/BagRecords.h"

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace game::savedbag {

// The saved bag (the default JSON when nothing is saved yet; an empty list without a game
// manager).
Root ReadBag(engine::Engine& eng, const std::string& defaultJson);
// Reloads, applies `change` to the saved bag, saves, and returns the bag as saved.
Root EditBag(engine::Engine& eng, const std::string& defaultJson,
             const std::function<void(Root&)>& change);

InventoryRoot ReadInventory(engine::Engine& eng, const std::string& defaultJson);
InventoryRoot EditInventory(engine::Engine& eng, const std::string& defaultJson,
                            const std::function<void(InventoryRoot&)>& change);

// Writes the entries that `mine` changed against `before` (the saved list it was read from)
// into the saved list, leaving every other entry as saved now; returns the saved result. The
// bag keeps its number of entries; the inventory grows to take a changed entry past its end.
Root MergeBag(engine::Engine& eng, const std::string& defaultJson, const Root& before,
              const Root& mine);
InventoryRoot MergeInventory(engine::Engine& eng, const std::string& defaultJson,
                             const InventoryRoot& before, const InventoryRoot& mine);

// The text of a default list asset ("" when it is missing).
std::string DefaultJson(engine::Engine& eng, const char* assetPath);

}  // namespace game::savedbag

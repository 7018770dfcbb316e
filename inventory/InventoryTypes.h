#pragma once
// Registers the bag's, the slot inventory's and the reward wheel's types and operations.

namespace engine {
class TypeRegistry;
}

namespace game {
void RegisterInventoryTypes(engine::TypeRegistry& r);
}

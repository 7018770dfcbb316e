#pragma once
// Registers the ad countdown's and the cross promotion's types and operations.

namespace engine {
class TypeRegistry;
}

namespace game {
void RegisterPromotionTypes(engine::TypeRegistry& r);
}

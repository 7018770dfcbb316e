/*
 * Looks up operations by type and name: a type's own table wins, then its bases are searched depth
 * first in the order they were inherited.
 */
#include "platform/engine/TypeRegistry.h"

namespace engine {

const TypeRegistry::Operation* TypeRegistry::Find(std::string_view type, std::string_view op) const {
    if (auto t = ops_.find(std::string(type)); t != ops_.end())
        if (auto o = t->second.find(std::string(op)); o != t->second.end()) return &o->second;
    if (auto b = bases_.find(std::string(type)); b != bases_.end())
        for (auto& base : b->second)
            if (auto* o = Find(base, op)) return o;
    return nullptr;
}

// Lists the type's own operations in name order, without inherited ones.
std::vector<std::string> TypeRegistry::Operations(std::string_view type) const {
    std::vector<std::string> out;
    if (auto t = ops_.find(std::string(type)); t != ops_.end())
        for (auto& [k, v] : t->second) out.push_back(k);
    return out;
}

}  // namespace engine

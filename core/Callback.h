#pragma once
// A component field that holds one parameterless action, or none ("callback or none"): the
// message box's Yes/No/Close actions and similar single slots. The last writer wins.
// Reflected as whether an action is set; it cannot be set from JSON.

#include "platform/engine/Events.h"

#include <functional>

namespace game {

using Callback = engine::Slot<>;
using Action = std::function<void()>;

}  // namespace game

namespace engine {

template <>
struct JsonCodec<Slot<>> {
    static Json Write(const Slot<>& s) { return Json{{"set", s.isSet()}}; }
    static bool Read(const Json&, Slot<>&, const ReadContext&) { return false; }
};

}  // namespace engine

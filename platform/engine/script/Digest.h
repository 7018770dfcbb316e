#pragma once
// A digest of a running game's state, so two runs (or a run and its replay) can be compared
// with one line: the scenes, every object (name, active flag, tag, local transform rounded to
// 1e-3), each component's reflected fields (numbers rounded to 1e-3) and the settings store.

#include "platform/engine/Engine.h"

#include <string>

namespace engine::script {

// The state above as canonical JSON (object order is hierarchy order, keys are sorted).
// `exact` keeps every number as it is held (no rounding): what a frame-by-frame trace compares.
Json StateOf(Engine& eng, bool exact = false);
// 16 hex digits of a 64-bit FNV-1a hash of StateOf's text.
std::string Digest(Engine& eng);
// The same hash of a state StateOf gave.
std::string DigestOf(const Json& state);

}  // namespace engine::script

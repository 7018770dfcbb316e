#pragma once
// Script-visible operations of the cameras and the guidance line.

#include "platform/engine/TypeRegistry.h"

namespace game {
void RegisterCameraTypes(engine::TypeRegistry& types);
}

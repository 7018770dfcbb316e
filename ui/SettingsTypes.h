#pragma once
// Script-visible operations of the settings screen and the consent form.

#include "platform/engine/TypeRegistry.h"

namespace game {
void RegisterSettingsTypes(engine::TypeRegistry& types);
}

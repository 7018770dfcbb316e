#pragma once
// Makes the UI components known to scripts (fields by name, operations such as Button.Press).

namespace engine {
class TypeRegistry;
}

namespace engine::ui {

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine::ui

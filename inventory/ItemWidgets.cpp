/*
 * Sets the picture, position and scale of item widgets and finds the widget a slot holds, quietly
 * doing nothing where a needed child or component is absent.
 */
#include "inventory/ItemWidgets.h"

#include "data/ShopItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Ui.h"

namespace game::itemwidgets {

void ShowPicture(engine::GameObject& widget, const std::string& name) {
    engine::GameObject* holder = widget.Find("Image");
    auto* image = holder ? holder->GetComponent<engine::ui::Image>() : nullptr;
    if (!image) return;
    image->sprite = widget.engine().resources().Get<engine::ui::Sprite>(ItemImagePath(name));
}

void Centre(engine::GameObject& widget, bool unitScale) {
    if (auto* rt = widget.GetComponent<engine::ui::RectTransform>()) rt->anchoredPosition = {};
    if (unitScale) widget.transform().setLocalScale(glm::vec3(1.f));
}

engine::GameObject* HeldBy(engine::GameObject& slot) {
    // A destroyed child can still be listed for a while, so a slot being emptied counts as free.
    for (auto& c : slot.children())
        if (!c->pendingDestroy()) return c.get();
    return nullptr;
}

}  // namespace game::itemwidgets

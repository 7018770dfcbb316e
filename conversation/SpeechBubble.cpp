#include "conversation/SpeechBubble.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace game {

glm::vec2 SpeechBubble::CardSize(const std::string& text, float em, float padding) {
    size_t widest = 1, lines = 1, run = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            run = 0;
            continue;
        }
        widest = std::max(widest, ++run);
    }
    // DejaVu Sans averages a little over half an em per character.
    return {static_cast<float>(widest) * em * 0.56f + 2.f * padding,
            static_cast<float>(lines) * em * 1.25f + 2.f * padding};
}

void SpeechBubble::LateUpdate() {
    engine::GameObject& go = gameObject();
    if (engine::Camera* cam = engine::Camera::main(go.world())) {
        // Parallel to the view, as the text is drawn: the card stays behind every letter.
        const engine::Transform& view = cam->transform();
        go.transform().LookAt(go.transform().position() - view.forward(), view.up());
    }
    auto* label = go.GetComponent<engine::TextMesh>();
    if (!label) return;
    const std::string& text = label->text;
    const glm::vec2 size = CardSize(text, label->characterSize, padding);
    if (engine::MeshRenderer* card = Card.get()) {
        card->offset = {0.f, 0.f, -0.05f};
        card->scale = {size.x, size.y, 0.02f};
    }
    if (engine::MeshRenderer* tail = Tail.get())
        tail->offset = {0.f, -size.y * 0.5f - 0.06f, -0.05f};
}

}  // namespace game

#pragma once
// A speech bubble over a character's head: the TextMesh on the same object (drawn facing the
// camera) on a card that turns to the main camera every frame and grows with the text (one
// line per line break of the text).

#include "platform/engine/Object.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/MeshRenderer.h"

namespace game {

class SpeechBubble : public engine::Component {
    SM_COMPONENT(SpeechBubble, Card, Tail, padding)
  public:
    engine::Handle<engine::MeshRenderer> Card;  // the card behind the text
    engine::Handle<engine::MeshRenderer> Tail;  // the little wedge under the card
    float padding = 0.12f;

    void LateUpdate() override;

    // The card's width and height for a text, in world units, at character size `em`.
    static glm::vec2 CardSize(const std::string& text, float em, float padding);
};

}  // namespace game

#pragma once
// Text drawn in the 3D scene: a price display, a sign, a receipt line. The label lies in the
// object's right/up plane, centred on its origin, and reads left to right for a viewer looking
// along the object's forward axis (so a sign's forward points into its wall); `billboard`
// turns it to the camera instead.
// When the object also carries a ui::Text, that label's text is drawn (so game code and
// scripts read and write one ordinary text label); otherwise `text` is.

#include "platform/engine/Object.h"

#include <string>

namespace engine {

class WorldLabel : public Component {
    SM_COMPONENT(WorldLabel, text, size, color, billboard, depthTest)
  public:
    std::string text;
    float size = 0.1f;  // letter height in world units
    glm::vec4 color{1.f};
    bool billboard = false;
    bool depthTest = true;

    // What is drawn: the ui::Text on this object when there is one, else `text`.
    std::string shownText() const;
};

}  // namespace engine

#pragma once
// Pictures drawn in code for the bag's items, the wheel and the promotions: a small RGBA
// painter working in unit coordinates (0..1, y down).

#include "art/Colour.h"
#include "platform/engine/ui/UiSprite.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::content {

class Painter {
  public:
    Painter(int width, int height);

    // Blends `c` over every pixel whose centre (u, v) satisfies `inside`.
    void Fill(const std::function<bool(float, float)>& inside, glm::vec4 c);
    void Rect(float x0, float y0, float x1, float y1, glm::vec4 c);
    void RoundRect(float x0, float y0, float x1, float y1, float r, glm::vec4 c);
    void Ellipse(float cx, float cy, float rx, float ry, glm::vec4 c);
    // Colours each pixel by `shade(u, v)` (alpha 0 leaves it).
    void Shade(const std::function<glm::vec4(float, float)>& shade);

    std::shared_ptr<engine::ui::Sprite> ToSprite(std::string name) &&;

  private:
    void ShadeBox(float u0, float v0, float u1, float v1,
                  const std::function<glm::vec4(float, float)>& shade);
    void FillBox(float u0, float v0, float u1, float v1,
                 const std::function<bool(float, float)>& inside, glm::vec4 c);
    void Put(int x, int y, glm::vec4 c);
    int w_, h_;
    std::vector<uint8_t> px_;
};

}  // namespace game::content

#pragma once
// A picture shown by UI images: straight RGBA pixels, top row first.

#include "platform/engine/Reflect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, or empty for a plain white picture
    // Nine-slice border in sprite pixels: left, bottom, right, top (as authoring tools list it).
    glm::vec4 border{0.f};
};

}  // namespace engine::ui

namespace engine {

// A sprite field reads as the sprite's name (null when none). Sprites are pixel data, not
// records, so reading only accepts null or the name of the sprite already in place.
template <>
struct JsonCodec<std::shared_ptr<ui::Sprite>> {
    static Json Write(const std::shared_ptr<ui::Sprite>& s) {
        return s ? Json(s->name) : Json(nullptr);
    }
    static bool Read(const Json& j, std::shared_ptr<ui::Sprite>& s, const ReadContext&) {
        if (j.is_null()) {
            s.reset();
            return true;
        }
        return j.is_string() && s && s->name == j.get<std::string>();
    }
};

}  // namespace engine

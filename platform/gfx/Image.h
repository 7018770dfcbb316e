#pragma once
// Plain RGBA8 images: screenshots and texture sources.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine::gfx {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes per pixel, top row first

    bool Empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                              4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// Writes a PNG; false if the file cannot be written or the image is empty.
bool WritePng(const std::string& path, const Image& image);
// Reads a PNG/JPEG/TGA/BMP into RGBA8; an empty image on failure.
Image LoadImageFile(const std::string& path);

}  // namespace engine::gfx

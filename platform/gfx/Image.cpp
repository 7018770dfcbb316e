/*
 * Moves RGBA8 images between memory and files with stb, whose implementations are compiled
 * privately into this unit.
 */
#include "platform/gfx/Image.h"

#include <cstring>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STBI_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#define STBI_ONLY_BMP
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace engine::gfx {

bool WritePng(const std::string& path, const Image& image) {
    // A short buffer is refused because stb would read past its end.
    if (image.Empty() ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        return false;
    }
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                          image.width * 4) != 0;
}

Image LoadImageFile(const std::string& path) {
    Image image;
    int channels = 0;
    // Asking for 4 channels makes stb expand grey or RGB files, so the copy below can assume 4
    // bytes per pixel.
    stbi_uc* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (!pixels) return {};
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    std::memcpy(image.rgba.data(), pixels, image.rgba.size());
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine::gfx

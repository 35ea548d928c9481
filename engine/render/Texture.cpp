/*
 * Turns RGBA pixels held top row first into a 2D GL texture, and later patches regions of it.
 * Creation and update both reverse the rows into a temporary buffer before uploading, and loading
 * from a file decodes the image and then takes the same creation path. Each upload ends by binding
 * texture 0 on the active unit, so a caller that had a texture bound there must bind it again.
 */
#include "engine/render/Texture.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/GL.h"
#include "engine/platform/PngFile.h"

namespace engine {

std::unique_ptr<Texture> Texture::FromRgba(int width, int height, const uint8_t* rgba,
                                           const TextureOptions& options) {
    if (width <= 0 || height <= 0 || !rgba) {
        Log::Error("Texture: empty image");
        return nullptr;
    }
    // Plain new, because the constructor is private and std::make_unique could not call it.
    std::unique_ptr<Texture> t(new Texture());
    t->m_width = width;
    t->m_height = height;
    t->m_mipmaps = options.mipmaps;
    glGenTextures(1, &t->m_id);
    glBindTexture(GL_TEXTURE_2D, t->m_id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL wants the bottom row first; flip so v = 1 is the top of the image.
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> flipped(row * size_t(height));
    for (int y = 0; y < height; ++y)
        std::copy(rgba + size_t(height - 1 - y) * row, rgba + size_t(height - y) * row,
                  flipped.begin() + long(size_t(y) * row));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const GLint mag = options.linear ? GL_LINEAR : GL_NEAREST;
    // A mipmap filter is chosen only when the smaller levels will exist; without them GL treats
    // the texture as incomplete and it does not sample properly.
    const GLint min = options.mipmaps ? (options.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Has to follow the level 0 upload, since the smaller levels are computed from it.
    if (options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
}

std::unique_ptr<Texture> Texture::FromFile(const std::string& path, const TextureOptions& options) {
    std::optional<RgbaImage> img = ReadImageFile(path);
    if (!img) return nullptr;
    return FromRgba(img->width, img->height, img->pixels.data(), options);
}

void Texture::Update(int x, int y, int width, int height, const uint8_t* rgba) {
    if (!rgba || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > m_width || y + height > m_height) {
        Log::Error("Texture: update region outside the texture");
        return;
    }
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> flipped(row * size_t(height));
    for (int r = 0; r < height; ++r)
        std::copy(rgba + size_t(height - 1 - r) * row, rgba + size_t(height - r) * row,
                  flipped.begin() + long(size_t(r) * row));
    glBindTexture(GL_TEXTURE_2D, m_id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL counts y from the bottom, so the offset is that of the region's lower edge: in a texture
    // 256 high, a region at y = 10 with height 20 goes to 256 - 10 - 20 = 226.
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, m_height - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    flipped.data());
    // The upload touched level 0 only; the smaller levels would keep showing the old pixels.
    if (m_mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

Texture::~Texture() {
    if (m_id) glDeleteTextures(1, &m_id);
}

}  // namespace engine

// A 2D RGBA8 texture on the GPU, made from pixels in memory or an image
// file. Owns its GL texture; needs a current GL context.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct TextureOptions {
    bool linear = true;   // false: nearest (pixel art, lookup tables)
    bool repeat = false;  // false: clamp to edge
    bool mipmaps = false;
};

class Texture {
public:
    // `rgba` is width*height*4 bytes, top row first. Null (with one log line)
    // for empty sizes or missing pixels.
    static std::unique_ptr<Texture> FromRgba(int width, int height, const uint8_t* rgba,
                                             const TextureOptions& options = {});
    static std::unique_ptr<Texture> FromFile(const std::string& path, const TextureOptions& options = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint32_t id() const { return m_id; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Replaces the pixels of a region (x, y from the top-left), e.g. for a
    // glyph atlas that grows.
    void Update(int x, int y, int width, int height, const uint8_t* rgba);

private:
    Texture() = default;
    uint32_t m_id = 0;
    int m_width = 0, m_height = 0;
    bool m_mipmaps = false;
};

}  // namespace engine

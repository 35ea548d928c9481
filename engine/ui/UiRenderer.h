// Draws a UiDrawList over the frame with one small shader (GL 3.3 core and
// GLES 3.0 alike): alpha blending, no depth, a scissor box per clipped
// command. Owns its GL program, buffers and the textures mirroring the
// font's glyph pages and the sprite pages; needs a current GL context.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/UiBatcher.h"

namespace engine {

class Font;

class UiRenderer {
public:
    // One sprite page's pixels, RGBA, handed over in bands so the page is
    // never whole in memory beside its texture: `size(width, height)` once,
    // then `rows(firstRow, count, rgba)` top to bottom. False if absent.
    using SpritePageSize = std::function<bool(int width, int height)>;
    using SpritePageRows = std::function<void(int firstRow, int rows, const uint8_t* rgba)>;
    using SpritePageSource = std::function<bool(int page, const SpritePageSize& size, const SpritePageRows& rows)>;
    // Told each time a page's pixels are on the GPU, so their owner may free
    // a decoded copy; the source must still give the page again later, as an
    // idle page is released and uploaded anew when next drawn.
    using SpritePageUploaded = std::function<void(int page)>;

    // Null, with one log line, when the shader cannot be built.
    static std::unique_ptr<UiRenderer> Create(bool es);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void SetSpritePageSource(SpritePageSource source, SpritePageUploaded uploaded = {}) {
        m_spriteSource = std::move(source);
        m_spriteUploaded = std::move(uploaded);
    }
    // Uploads changed glyph pages of `font` and draws the list into the
    // bound frame buffer of the given pixel size.
    void Draw(const UiDrawList& list, Font* font, int screenWidth, int screenHeight);
    int lastDrawCalls() const { return m_drawCalls; }

    // A sprite page other than page 0 that no draw has used for this long
    // (unscaled seconds) gives its texture back to the driver; the next draw
    // that needs it uploads it again. Long enough that hopping in and out of
    // a panel does not decode its page each time, short enough that a run
    // does not carry every panel's page it ever opened.
    static constexpr double kSpritePageIdleSeconds = 30;
    int liveSpritePages() const;

private:
    UiRenderer() = default;
    uint32_t GlyphTexture(Font& font, int page);
    uint32_t SpriteTexture(int page);
    void ReleaseIdleSpritePages();

    uint32_t m_program = 0, m_vao = 0, m_vbo = 0, m_ebo = 0;
    int m_uScreen = -1, m_uTex = -1, m_uCoverage = -1;
    int m_indexQuads = 0;
    struct GlyphPage {
        uint32_t tex = 0;
        uint32_t version = 0;
    };
    std::vector<GlyphPage> m_glyphPages;
    struct SpritePage {
        uint32_t tex = 0;  // 0 = not loaded (yet or again)
        bool failed = false;  // its source had no pixels: not asked again
        double lastDrawn = 0;  // unscaled clock
    };
    std::vector<SpritePage> m_spritePages;
    double m_now = 0;  // the unscaled clock at this Draw
    const Font* m_font = nullptr;
    uint32_t m_fontGeneration = 0;
    SpritePageSource m_spriteSource;
    SpritePageUploaded m_spriteUploaded;
    int m_drawCalls = 0;
};

}  // namespace engine

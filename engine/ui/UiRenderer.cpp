/*
 * Uploads a draw list's vertices once per Draw, then issues one indexed call per command whose
 * texture can be found. Textures are made on demand: glyph pages are refreshed when the atlas
 * version moves on, and sprite pages are pulled from the source callback the first time a command
 * names them. Draw sets the clock first, because both the idle release and the last-drawn stamps
 * use it. Everything here needs the GL context current, the destructor included.
 */
#include "engine/ui/UiRenderer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/GL.h"
#include "engine/platform/GlProgram.h"
#include "engine/text/Font.h"

namespace engine {
namespace {

// Maps pixels to clip space: on a 1280 wide screen x 0 gives -1, 640 gives 0 and 1280 gives 1. No
// y flip is needed, as both spaces grow upwards.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform float uCoverage;  // 1: a one-channel glyph page, white with its coverage as alpha
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    fragColor = vColor * mix(t, vec4(1.0, 1.0, 1.0, t.r), uCoverage);
}
)";

// Null pixels allocate storage to be filled later. The new texture is left bound.
GLuint MakeTexture(int w, int h, const uint8_t* pixels, bool coverage = false) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Rows are tightly packed; the default alignment of 4 would misread one-byte rows whose width
    // is not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (coverage) {
        // One byte a texel, a quarter of an RGBA page; the shader reads it
        // as white with that alpha (no texture swizzle: WebGL 2 has none).
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    // The default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::Create(bool es) {
    // The version directive must precede everything else in the source, so it is put in front of
    // the shared shader bodies here.
    const std::string prelude = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    GLuint program = LinkGlProgram("UI shader", prelude + kVertex, prelude + kFragment);
    if (!program) return nullptr;
    std::unique_ptr<UiRenderer> r(new UiRenderer());
    r->m_program = program;
    r->m_uScreen = glGetUniformLocation(r->m_program, "uScreen");
    r->m_uTex = glGetUniformLocation(r->m_program, "uTex");
    r->m_uCoverage = glGetUniformLocation(r->m_program, "uCoverage");
    glGenVertexArrays(1, &r->m_vao);
    glGenBuffers(1, &r->m_vbo);
    glGenBuffers(1, &r->m_ebo);
    glBindVertexArray(r->m_vao);
    // The attribute pointers below remember the buffer bound at the time of the call, so this bind
    // must come first.
    glBindBuffer(GL_ARRAY_BUFFER, r->m_vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so bytes 0..255 reach the shader as 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    // The vertex array records this binding, so it has to happen before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r->m_ebo);
    glBindVertexArray(0);
    return r;
}

UiRenderer::~UiRenderer() {
    for (const GlyphPage& p : m_glyphPages)
        if (p.tex) glDeleteTextures(1, &p.tex);
    for (const SpritePage& p : m_spritePages)
        if (p.tex) glDeleteTextures(1, &p.tex);
    if (m_ebo) glDeleteBuffers(1, &m_ebo);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_program) glDeleteProgram(m_program);
}

// Returns the texture mirroring one atlas page, uploading only what changed, or 0 when the atlas
// has no such page. Version 0 marks a page for a full upload; its texture is kept and overwritten.
uint32_t UiRenderer::GlyphTexture(Font& font, int page) {
    if (m_font != &font || m_fontGeneration != font.generation()) {
        // A new font or an atlas that started over: every page is stale.
        for (GlyphPage& p : m_glyphPages) p.version = 0;
        m_font = &font;
        m_fontGeneration = font.generation();
    }
    GlyphAtlas& atlas = font.atlas();
    if (page < 0 || page >= atlas.pageCount()) return 0;
    // Resized before the reference below is taken, since growing the vector would leave it
    // dangling.
    if (static_cast<int>(m_glyphPages.size()) <= page) m_glyphPages.resize(page + 1);
    GlyphPage& gp = m_glyphPages[page];
    const GlyphAtlas::Page& src = atlas.page(page);
    if (gp.tex && gp.version == src.version) return gp.tex;
    const int size = atlas.pageSize();
    int top = 0, bottom = size;
    atlas.TakeDirtyRows(page, top, bottom);
    // A fresh texture, or one that missed writes (a new font, an atlas that
    // started over), takes the whole page; otherwise only the new rows.
    if (!gp.tex || gp.version == 0) top = 0, bottom = size;
    // The version moved on but no rows were reported, so the whole page is sent.
    if (bottom <= top) top = 0, bottom = size;
    const int rows = bottom - top;
    // One byte a texel, so with a page size of 1024, row 10 starts at byte 10240.
    const uint8_t* from = &src.pixels[static_cast<size_t>(top) * size];
    if (!gp.tex) {
        gp.tex = MakeTexture(size, size, src.pixels.data(), true);
    } else {
        glBindTexture(GL_TEXTURE_2D, gp.tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, size, rows, GL_RED, GL_UNSIGNED_BYTE, from);
    }
    gp.version = src.version;
    return gp.tex;
}

uint32_t UiRenderer::SpriteTexture(int page) {
    if (page < 0) return 0;
    if (static_cast<int>(m_spritePages.size()) <= page) m_spritePages.resize(page + 1);
    SpritePage& sp = m_spritePages[page];
    // Stamped before the early return, so a page already loaded also counts as used.
    sp.lastDrawn = m_now;
    if (sp.tex || sp.failed) return sp.tex;
    GLuint tex = 0;
    int width = 0;
    // The source calls this first: it creates the texture and keeps the width that every band
    // upload needs.
    auto size = [&](int w, int h) {
        if (w <= 0 || h <= 0) return false;
        tex = MakeTexture(w, h, nullptr);
        width = w;
        return true;
    };
    auto rows = [&](int firstRow, int count, const uint8_t* rgba) {
        // Bound again for each band, so the upload doesn't depend on what the source did to the
        // binding in between.
        glBindTexture(GL_TEXTURE_2D, tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width, count, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    };
    // A source that reports success without giving a valid size leaves no texture and is treated
    // as a failure.
    if (m_spriteSource && m_spriteSource(page, size, rows) && tex) {
        sp.tex = tex;
        if (m_spriteUploaded) m_spriteUploaded(page);
    } else {
        if (tex) glDeleteTextures(1, &tex);
        // Remembered so that the source is not asked, nor the warning logged, on every frame.
        sp.failed = true;
        Log::Warning("UI: sprite page " + std::to_string(page) + " unavailable");
    }
    return sp.tex;
}

void UiRenderer::ReleaseIdleSpritePages() {
    // Page 0 holds the widgets of every screen: it stays.
    for (size_t i = 1; i < m_spritePages.size(); ++i) {
        SpritePage& sp = m_spritePages[i];
        // A page last drawn at 100 s is kept at 130 s and released just after. The slot stays with
        // a zero texture, which makes SpriteTexture load it again.
        if (sp.tex && m_now - sp.lastDrawn > kSpritePageIdleSeconds) {
            glDeleteTextures(1, &sp.tex);
            sp.tex = 0;
        }
    }
}

int UiRenderer::liveSpritePages() const {
    int live = 0;
    for (const SpritePage& p : m_spritePages) live += p.tex != 0;
    return live;
}

void UiRenderer::Draw(const UiDrawList& list, Font* font, int screenWidth, int screenHeight) {
    m_drawCalls = 0;
    m_now = Time::unscaledTime;
    // Runs before the early return, so idle pages are released even while nothing is drawn.
    ReleaseIdleSpritePages();
    if (list.commands.empty() || screenWidth <= 0 || screenHeight <= 0) return;
    const int quads = list.quadCount();
    glBindVertexArray(m_vao);
    if (quads > m_indexQuads) {
        // One shared index buffer for quads, grown in steps, never per frame.
        int grow = m_indexQuads > 0 ? m_indexQuads : 1024;
        while (grow < quads) grow *= 2;
        std::vector<uint32_t> idx(static_cast<size_t>(grow) * 6);
        for (int q = 0; q < grow; ++q) {
            const uint32_t b = static_cast<uint32_t>(q) * 4;
            // Two triangles sharing the diagonal from corner 0 to corner 2; quad 1 gives 4,5,6 and
            // 4,6,7.
            const uint32_t six[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(six, six + 6, idx.begin() + static_cast<ptrdiff_t>(q) * 6);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
        m_indexQuads = grow;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is blended with a source factor of one so an opaque target stays opaque: 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_program);
    glUniform2f(m_uScreen, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glUniform1i(m_uTex, 0);
    glActiveTexture(GL_TEXTURE0);

    bool scissor = false;
    // Matches neither mode, so the first command drawn sets the uniform.
    int coverage = -1;
    for (const UiDrawCommand& cmd : list.commands) {
        uint32_t tex = 0;
        bool glyph = cmd.texture.kind == UiTextureKind::Glyph;
        if (glyph) {
            if (font) tex = GlyphTexture(*font, cmd.texture.page);
        } else {
            tex = SpriteTexture(cmd.texture.page);
        }
        // A sprite page that failed to load falls back to the solid block,
        // so the widget shows as a plain rectangle rather than vanishing.
        if (!tex && font) {
            tex = GlyphTexture(*font, 0);
            glyph = true;
        }
        if (!tex) continue;
        if (int(glyph) != coverage) {
            coverage = int(glyph);
            glUniform1f(m_uCoverage, glyph ? 1.0f : 0.0f);
        }
        if (cmd.clip.on) {
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            // Rounded outwards so partly covered pixels stay visible: 10.4..20.2 becomes 10..21, a
            // width of 11. Negative sizes are a GL error, hence the floor at zero.
            const int x0 = static_cast<int>(std::floor(cmd.clip.x0)), y0 = static_cast<int>(std::floor(cmd.clip.y0));
            const int x1 = static_cast<int>(std::ceil(cmd.clip.x1)), y1 = static_cast<int>(std::ceil(cmd.clip.y1));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        glBindTexture(GL_TEXTURE_2D, tex);
        // The offset is in bytes: six indices of four bytes per quad put quad 10 at byte 240.
        glDrawElements(GL_TRIANGLES, cmd.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstQuad) * 6 * sizeof(uint32_t)));
        ++m_drawCalls;
    }
    // A scissor left on would also limit later clears and draws.
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace engine

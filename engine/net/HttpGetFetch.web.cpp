// The browser transfer: the page's own fetch (emscripten_fetch over
// XMLHttpRequest). The browser moves it on between frames; Done() only looks
// at what has arrived. A page cannot read file:// addresses, and node runs
// (no XMLHttpRequest) have no network at all.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/net/HttpGet.h"

namespace engine {

// The callbacks write their results here and not into the HttpGet, so Text() and Status() stay
// unchanged until Done() hands them over. Each callback nulls fetch, which keeps the destructor
// from closing the same request twice.
struct HttpGet::Transfer {
    emscripten_fetch_t* fetch = nullptr;
    size_t maxBytes = 0;
    bool finished = false;
    std::string text;
    std::string error;
    long status = 0;

    ~Transfer() {
        if (!fetch) return;
        // Closing a request under way reports it aborted; nobody listens now.
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
    }
};

namespace {
using Transfer = HttpGet::Transfer;

void OnSuccess(emscripten_fetch_t* f) {
    if (auto* t = static_cast<Transfer*>(f->userData)) {
        t->status = f->status;
        // A reply of exactly maxBytes passes; one byte more leaves text empty and sets the error
        // instead.
        if (size_t(f->numBytes) > t->maxBytes) t->error = "reply larger than " + std::to_string(t->maxBytes) + " bytes";
        else t->text.assign(f->data, size_t(f->numBytes));
        t->finished = true;
        t->fetch = nullptr;
    }
    // Closing frees the reply's buffer, so the text has to be copied out before this.
    emscripten_fetch_close(f);
}

void OnError(emscripten_fetch_t* f) {
    if (auto* t = static_cast<Transfer*>(f->userData)) {
        t->status = f->status;
        const std::string words = f->statusText[0] ? f->statusText : "the request failed";
        // Status 404 with the text "Not Found" gives "HTTP 404 Not Found"; status 0 with no text
        // gives just "the request failed".
        t->error = f->status > 0 ? "HTTP " + std::to_string(f->status) + " " + words : words;
        t->finished = true;
        t->fetch = nullptr;
    }
    emscripten_fetch_close(f);
}

bool HasPageNetwork() { return EM_ASM_INT({ return typeof XMLHttpRequest !== 'undefined' ? 1 : 0; }) != 0; }
}  // namespace

HttpGet::HttpGet(std::string url, HttpGetOptions options) : m_url(std::move(url)), m_options(options) {
    if (m_url.empty()) {
        Finish("no address given");
        return;
    }
    if (m_url.rfind("file://", 0) == 0) {
        Finish("a web page cannot read file:// addresses");
        return;
    }
    if (!HasPageNetwork()) {
        Finish("this build has no network support here");
        return;
    }
    m_transfer = std::make_unique<Transfer>();
    m_transfer->maxBytes = m_options.maxBytes;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(m_options.timeoutSeconds * 1000);
    // The callbacks get a raw pointer, which holds because the Transfer sits on the heap and
    // m_transfer is not replaced later.
    attr.userData = m_transfer.get();
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    m_transfer->fetch = emscripten_fetch(&attr, m_url.c_str());
    // With no request and no callback to wait for, Done() would return false for ever.
    if (!m_transfer->fetch && !m_transfer->finished) Finish("could not start a transfer");
}

HttpGet::~HttpGet() = default;

bool HttpGet::Done() {
    if (m_done) return true;
    // m_transfer is set here: each constructor path that skips creating it calls Finish(), and
    // m_done then returns above.
    Transfer& t = *m_transfer;
    if (!t.finished) return false;
    m_status = t.status;
    m_text = std::move(t.text);
    Finish(t.error);
    return true;
}

}  // namespace engine

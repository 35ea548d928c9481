// The desktop transfer: libcurl's multi interface, moved on from Done() on
// the main thread, so no thread of ours and no callback outside the frame.
// libcurl is opened on the first transfer, not linked: a game with no
// address to fetch never maps it and the two dozen libraries it pulls in.
#include <curl/curl.h>
#include <dlfcn.h>

#include "engine/net/HttpGet.h"

namespace engine {
namespace {

struct CurlApi {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_strerror) multi_strerror = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
};

template <class Fn>
bool Bind(void* lib, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(dlsym(lib, name));
    return fn != nullptr;
}

// Opened and initialised once, kept to the end of the process; null when
// libcurl is missing or lacks a function.
const CurlApi* Curl() {
    static const CurlApi* api = [] () -> const CurlApi* {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        static CurlApi c;
        const bool ok = Bind(lib, "curl_global_init", c.global_init) && Bind(lib, "curl_easy_init", c.easy_init) &&
                        Bind(lib, "curl_easy_setopt", c.easy_setopt) &&
                        Bind(lib, "curl_easy_getinfo", c.easy_getinfo) &&
                        Bind(lib, "curl_easy_strerror", c.easy_strerror) &&
                        Bind(lib, "curl_easy_cleanup", c.easy_cleanup) && Bind(lib, "curl_multi_init", c.multi_init) &&
                        Bind(lib, "curl_multi_add_handle", c.multi_add_handle) &&
                        Bind(lib, "curl_multi_remove_handle", c.multi_remove_handle) &&
                        Bind(lib, "curl_multi_perform", c.multi_perform) &&
                        Bind(lib, "curl_multi_info_read", c.multi_info_read) &&
                        Bind(lib, "curl_multi_strerror", c.multi_strerror) &&
                        Bind(lib, "curl_multi_cleanup", c.multi_cleanup);
        if (!ok || c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
        return &c;
    }();
    return api;
}

}  // namespace

struct HttpGet::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::string* body = nullptr;
    size_t maxBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        const CurlApi& c = *Curl();  // a Transfer exists only once libcurl is open
        if (multi && easy) c.multi_remove_handle(multi, easy);
        if (easy) c.easy_cleanup(easy);
        if (multi) c.multi_cleanup(multi);
    }
};

namespace {

size_t Append(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpGet::Transfer*>(user);
    const size_t n = size * count;
    if (t->body->size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // curl stops with a write error
    }
    t->body->append(data, n);
    return n;
}

}  // namespace

HttpGet::HttpGet(std::string url, HttpGetOptions options) : m_url(std::move(url)), m_options(options) {
    if (m_url.empty()) {
        Finish("no address given");
        return;
    }
    const CurlApi* curl = Curl();
    if (!curl) {
        Finish("cannot load libcurl (libcurl.so.4): install libcurl4 (scripts/install-deps.sh)");
        return;
    }
    const CurlApi& c = *curl;
    m_transfer = std::make_unique<Transfer>();
    Transfer& t = *m_transfer;
    t.body = &m_text;
    t.maxBytes = m_options.maxBytes;
    t.easy = c.easy_init();
    t.multi = c.multi_init();
    if (!t.easy || !t.multi) {
        Finish("could not start a transfer");
        return;
    }
    CURL* e = t.easy;
    c.easy_setopt(e, CURLOPT_URL, m_url.c_str());
    // Only what a settings document may come from; a redirect never leads to a local file.
    c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    c.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    c.easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    c.easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(e, CURLOPT_TIMEOUT_MS, long(m_options.timeoutSeconds * 1000));
    c.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_options.maxBytes));
    c.easy_setopt(e, CURLOPT_USERAGENT, "LastStreet");
    c.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Append);
    c.easy_setopt(e, CURLOPT_WRITEDATA, &t);
    c.easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    if (c.multi_add_handle(t.multi, e) != CURLM_OK) Finish("could not start a transfer");
}

HttpGet::~HttpGet() = default;

bool HttpGet::Done() {
    if (m_done) return true;
    const CurlApi& c = *Curl();  // not done, so a transfer was started
    Transfer& t = *m_transfer;
    int running = 0;
    if (CURLMcode m = c.multi_perform(t.multi, &running); m != CURLM_OK) {
        Finish(c.multi_strerror(m));
        return true;
    }
    int left = 0;
    while (CURLMsg* msg = c.multi_info_read(t.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        const CURLcode code = msg->data.result;
        c.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &m_status);
        if (code == CURLE_OK) {
            Finish("");
        } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            Finish("reply larger than " + std::to_string(m_options.maxBytes) + " bytes");
        } else {
            Finish(t.errorText[0] ? t.errorText : c.easy_strerror(code));
        }
        return true;
    }
    return false;
}

}  // namespace engine

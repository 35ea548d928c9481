// The desktop transfer: libcurl's multi interface, moved on from Done() on
// the main thread, so no thread of ours and no callback outside the frame.
#include <curl/curl.h>

#include <mutex>

#include "engine/net/HttpGet.h"

namespace engine {

struct HttpGet::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::string* body = nullptr;
    size_t maxBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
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

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpGet::HttpGet(std::string url, HttpGetOptions options) : m_url(std::move(url)), m_options(options) {
    if (m_url.empty()) {
        Finish("no address given");
        return;
    }
    InitCurlOnce();
    m_transfer = std::make_unique<Transfer>();
    Transfer& t = *m_transfer;
    t.body = &m_text;
    t.maxBytes = m_options.maxBytes;
    t.easy = curl_easy_init();
    t.multi = curl_multi_init();
    if (!t.easy || !t.multi) {
        Finish("could not start a transfer");
        return;
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, m_url.c_str());
    // Only what a settings document may come from; a redirect never leads to a local file.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(m_options.timeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_options.maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "LastStreet");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    if (curl_multi_add_handle(t.multi, e) != CURLM_OK) Finish("could not start a transfer");
}

HttpGet::~HttpGet() = default;

bool HttpGet::Done() {
    if (m_done) return true;
    Transfer& t = *m_transfer;
    int running = 0;
    if (CURLMcode m = curl_multi_perform(t.multi, &running); m != CURLM_OK) {
        Finish(curl_multi_strerror(m));
        return true;
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(t.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        const CURLcode code = msg->data.result;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &m_status);
        if (code == CURLE_OK) {
            Finish("");
        } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            Finish("reply larger than " + std::to_string(m_options.maxBytes) + " bytes");
        } else {
            Finish(t.errorText[0] ? t.errorText : curl_easy_strerror(code));
        }
        return true;
    }
    return false;
}

}  // namespace engine

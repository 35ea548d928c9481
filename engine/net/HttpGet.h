// One asynchronous GET of an http://, https:// or file:// address: it starts
// when made and never blocks, so the frame loop polls Done() until it
// finishes. The reply is outside input: its size is capped and a transfer
// that hangs is given up. One implementation per platform (libcurl on the
// desktop; a build without it fails every request with a clear error).
#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

struct HttpGetOptions {
    // Replies past this many bytes fail rather than fill memory.
    size_t maxBytes = 1u << 20;
    // The whole transfer, connection included.
    float timeoutSeconds = 15.0f;
};

class HttpGet {
public:
    explicit HttpGet(std::string url, HttpGetOptions options = {});
    // Cancels a transfer still under way.
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    // Moves the transfer on without waiting; true once it has finished,
    // well or not.
    bool Done();
    // Finished with a whole reply (for http, a 2xx status).
    bool Succeeded() const { return m_done && m_error.empty(); }
    const std::string& Text() const { return m_text; }
    // Why the request failed, fit for a log line; empty while under way or
    // on success.
    const std::string& Error() const { return m_error; }
    // The HTTP status; 0 for file:// or when no reply came.
    long Status() const { return m_status; }
    const std::string& url() const { return m_url; }

    // The platform's transfer; defined by the implementation in use.
    struct Transfer;

private:
    void Finish(std::string error);

    std::string m_url;
    HttpGetOptions m_options;
    std::unique_ptr<Transfer> m_transfer;
    std::string m_text;
    std::string m_error;
    long m_status = 0;
    bool m_done = false;
};

}  // namespace engine

// A build without a network library: every request fails at once, so the
// callers' failure path runs instead of a request that never ends.
#include "engine/net/HttpGet.h"

namespace engine {

struct HttpGet::Transfer {};

HttpGet::HttpGet(std::string url, HttpGetOptions options) : m_url(std::move(url)), m_options(options) {
    Finish("this build has no network support");
}

HttpGet::~HttpGet() = default;

bool HttpGet::Done() { return true; }

}  // namespace engine

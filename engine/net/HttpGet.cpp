#include "engine/net/HttpGet.h"

namespace engine {

void HttpGet::Finish(std::string error) {
    m_done = true;
    m_error = std::move(error);
    // Half a reply is no reply.
    if (!m_error.empty()) m_text.clear();
}

}  // namespace engine

/*
 * Counts open brackets in one pass, skipping string contents, and stops at the first bracket past
 * the limit.
 */
#include "engine/json/JsonDepth.h"

namespace engine::json {

bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

std::string TooDeepMessage() { return "nested more than " + std::to_string(kMaxNesting) + " levels deep"; }

}  // namespace engine::json

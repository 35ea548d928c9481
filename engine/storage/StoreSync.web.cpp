/*
 * Hands each batch of committed changes to the page as JSON text, and reads back the batches the
 * page still holds. Committed passes one array per call; Pending expects an array of such arrays
 * and flattens it in stored order. KindName and FromJson are the two halves of that format and
 * must agree. Without Module['lsStorage'], nothing is kept and nothing is pending.
 */
#include "engine/storage/StoreSync.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine::StoreSync {
namespace {
using Json = nlohmann::json;

// These words outlive the session in the stored text, so renaming one makes FromJson drop changes
// written under the old word.
const char* KindName(Change::Kind k) {
    switch (k) {
    case Change::Kind::SetText: return "text";
    case Change::Kind::SetInt: return "int";
    case Change::Kind::Delete: return "delete";
    case Change::Kind::DeleteAll: return "clear";
    }
    return "text";
}

// An entry without a string "op", or with one not listed here, gives nullopt; Pending skips that
// entry and keeps the rest.
std::optional<Change> FromJson(const Json& j) {
    if (!j.is_object() || !j.contains("op") || !j["op"].is_string()) return std::nullopt;
    const std::string op = j["op"];
    Change c;
    c.key = j.value("key", "");
    if (op == "text") {
        c.kind = Change::Kind::SetText;
        c.text = j.value("text", "");
    } else if (op == "int") {
        c.kind = Change::Kind::SetInt;
        c.number = j.value("int", int64_t(0));
    } else if (op == "delete") {
        c.kind = Change::Kind::Delete;
    } else if (op == "clear") {
        c.kind = Change::Kind::DeleteAll;
    } else {
        return std::nullopt;
    }
    return c;
}
}  // namespace

void Committed(const std::string& storePath, const std::vector<Change>& changes) {
    if (storePath == ":memory:") return;
    Json list = Json::array();
    for (const Change& c : changes) {
        Json j{{"op", KindName(c.kind)}, {"key", c.key}};
        if (c.kind == Change::Kind::SetText) j["text"] = c.text;
        if (c.kind == Change::Kind::SetInt) j["int"] = c.number;
        list.push_back(std::move(j));
    }
    // Replacing malformed UTF-8 keeps dump from throwing once the write has already committed.
    const std::string text = list.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Synchronous: the change is in the page's storage when this returns;
    // the copy of the folder to IndexedDB follows.
    const int ok = EM_ASM_INT({
        var s = Module['lsStorage'];
        return s ? s.journal(UTF8ToString($0), UTF8ToString($1)) : 1;
    }, storePath.c_str(), text.c_str());
    if (!ok) Log::Warning("store " + storePath + ": the page could not keep the change until it is saved");
}

std::vector<Change> Pending(const std::string& storePath) {
    // The script allocates with _malloc, so this side owns the buffer and must free it; the extra
    // byte holds the terminator.
    char* raw = reinterpret_cast<char*>(static_cast<uintptr_t>(EM_ASM_INT({
        var s = Module['lsStorage'];
        var text = s ? s.pending(UTF8ToString($0)) : '[]';
        var n = lengthBytesUTF8(text) + 1;
        var p = _malloc(n);
        stringToUTF8(text, p, n);
        return p;
    }, storePath.c_str())));
    std::vector<Change> out;
    if (!raw) return out;
    // With exceptions off, text that does not parse becomes a discarded value, which fails the
    // array test below.
    Json list = Json::parse(raw, nullptr, false);
    std::free(raw);
    if (!list.is_array()) {
        Log::Error("store " + storePath + ": the page's unsaved changes are unreadable; kept as they are");
        return out;
    }
    for (const Json& batch : list)
        if (batch.is_array())
            for (const Json& j : batch)
                if (auto c = FromJson(j)) out.push_back(std::move(*c));
    return out;
}

}  // namespace engine::StoreSync

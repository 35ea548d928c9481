#include "engine/core/FolderListing.h"

#include <emscripten.h>

#include <cstdlib>

namespace engine::detail {
namespace {

// Under node the files are the real ones, and the file layer's folder read
// asks node about every entry twice more; node's own listing carries each
// kind in one call. Lines of "f name" (a plain file) or "o name"; "-" when
// the folder is not there, "!" when it cannot be read or a name holds a line
// break; null in a page, whose files are in memory and cheap to list.
EM_JS(char*, ls_node_list_folder, (const char* folder), {
    if (typeof process === 'undefined' || !process.versions || !process.versions.node) return 0;
    var text;
    try {
        var entries = require('fs').readdirSync(UTF8ToString(folder), {withFileTypes: true});
        text = entries.some(function (e) { return e.name.indexOf('\n') >= 0; }) ? '!'
            : entries.map(function (e) { return (e.isFile() ? 'f ' : 'o ') + e.name; }).join('\n');
    } catch (e) {
        text = e.code === 'ENOENT' ? '-' : '!';
    }
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});

std::optional<std::vector<FolderEntry>> Parse(const std::string& text) {
    if (text == "!") return std::nullopt;
    std::vector<FolderEntry> entries;
    if (text == "-") return entries;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (end - at > 2) entries.push_back({text.substr(at + 2, end - at - 2), text[at] == 'f'});
        at = end + 1;
    }
    return entries;
}

}  // namespace

bool ListFolderNatively(const std::string& folder, std::optional<std::vector<FolderEntry>>& out) {
    char* raw = ls_node_list_folder(folder.c_str());
    if (!raw) return false;
    out = Parse(raw);
    std::free(raw);
    return true;
}

}  // namespace engine::detail

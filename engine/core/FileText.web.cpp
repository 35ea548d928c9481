#include "engine/core/FileText.h"

#include <emscripten.h>

#include <cstdlib>

namespace engine::detail {
namespace {

// Under node the files are the real ones, and an open, reads and a close
// through the file layer are half a dozen calls out to node each; node reads
// a whole file in one. 1 with the bytes in a new buffer, 0 when the file
// cannot be read, -1 in a page (files in memory, the C library is as quick).
EM_JS(int, ls_node_read_file, (const char* path, char** data, size_t* size), {
    if (typeof process === 'undefined' || !process.versions || !process.versions.node) return -1;
    var bytes;
    try {
        bytes = require('fs').readFileSync(UTF8ToString(path));
    } catch (e) {
        return 0;
    }
    var p = _malloc(bytes.length + 1);
    if (!p) return 0;
    HEAPU8.set(bytes, p);
    HEAPU32[data >> 2] = p;
    HEAPU32[size >> 2] = bytes.length;
    return 1;
});

}  // namespace

bool ReadFileNatively(const std::string& path, std::optional<std::string>& out) {
    char* data = nullptr;
    size_t size = 0;
    const int got = ls_node_read_file(path.c_str(), &data, &size);
    if (got < 0) return false;
    if (got == 1) {
        out.emplace(data, size);
        std::free(data);
    } else {
        out.reset();
    }
    return true;
}

}  // namespace engine::detail

#include "engine/core/MappedFile.h"

#include <fstream>

namespace engine {

// The browser's files already live in memory; one read keeps the code plain.
std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path, std::string* why) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (why) *why = "cannot open";
        return nullptr;
    }
    f.seekg(0, std::ios::end);
    const std::streamoff size = f.tellg();
    f.seekg(0, std::ios::beg);
    if (size <= 0) {
        if (why) *why = "empty file";
        return nullptr;
    }
    std::unique_ptr<MappedFile> file(new MappedFile());
    file->m_copy.resize(size_t(size));
    if (!f.read(reinterpret_cast<char*>(file->m_copy.data()), size)) {
        if (why) *why = "cannot read";
        return nullptr;
    }
    file->m_data = file->m_copy.data();
    file->m_size = file->m_copy.size();
    return file;
}

MappedFile::~MappedFile() = default;

}  // namespace engine

/*
 * Maps a whole regular file read-only into memory and unmaps it when the object is destroyed, so
 * pointers into the data must not outlive the MappedFile.
 */
#include "engine/core/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path, std::string* why) {
    auto fail = [&](const char* what) -> std::unique_ptr<MappedFile> {
        if (why) *why = std::string(what) + (errno ? std::string(": ") + std::strerror(errno) : "");
        return nullptr;
    };
    // Cleared so that fail adds a system reason only for an error from this call, not a stale one.
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("cannot open");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    // Mapping zero bytes is an error in mmap, so an empty file is refused with its own message.
    if (st.st_size <= 0) {
        ::close(fd);
        errno = 0;
        return fail("empty file");
    }
    void* at = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);  // the mapping keeps the file
    if (at == MAP_FAILED) return fail("cannot map");
    std::unique_ptr<MappedFile> file(new MappedFile());
    file->m_data = static_cast<const uint8_t*>(at);
    file->m_size = size_t(st.st_size);
    file->m_mapped = true;
    return file;
}

void MappedFile::ReleaseResidentPages() const {
    // The mapping stays valid: dropped pages are read from the file again at the next access.
    if (m_mapped) ::madvise(const_cast<uint8_t*>(m_data), m_size, MADV_DONTNEED);
}

MappedFile::~MappedFile() {
    if (m_mapped) ::munmap(const_cast<uint8_t*>(m_data), m_size);
}

}  // namespace engine

#include "engine/core/MappedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

// The browser's files already live in memory: one read of the whole file.
// Each read is a call out to the page's (or node's) file layer, so a
// buffered stream's 4 KB steps would cost a thousand calls for the font.
std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return nullptr;
    };
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return fail("cannot open");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail("cannot open");
    if (st.st_size <= 0) return fail("empty file");
    // Not zeroed first: the read fills every byte, and clearing megabytes
    // costs as much as reading them.
    const size_t size = size_t(st.st_size);
    std::unique_ptr<MappedFile> file(new MappedFile());
    file->m_copy.reset(new uint8_t[size]);
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, file->m_copy.get() + done, size - done);
        if (got <= 0) return fail("cannot read");
        done += size_t(got);
    }
    file->m_data = file->m_copy.get();
    file->m_size = size;
    return file;
}

void MappedFile::ReleaseResidentPages() const {}

MappedFile::~MappedFile() = default;

}  // namespace engine

// A whole file's bytes, read-only: mapped from disk where the platform can
// (the pages stay in the system's file cache, shared and never copied to the
// heap), read into memory where it cannot (the browser's file system).
// Owns the mapping or the buffer; never writes the file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class MappedFile {
public:
    // Absent, with `why` set, when the file cannot be opened or read or is empty.
    static std::unique_ptr<MappedFile> Open(const std::string& path, std::string* why = nullptr);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }
    // True when the bytes are a mapping rather than a heap copy.
    bool mapped() const { return m_mapped; }
    // Lets the system drop the pages read so far from this process (they stay
    // in its file cache); the bytes read the same afterwards. For a file read
    // rarely and in scattered places, where each read maps a whole window of
    // pages around it. Nothing happens to a heap copy.
    void ReleaseResidentPages() const;

private:
    MappedFile() = default;
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    bool m_mapped = false;
    std::unique_ptr<uint8_t[]> m_copy;  // the bytes where they are not mapped
};

}  // namespace engine

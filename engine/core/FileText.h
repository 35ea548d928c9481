// A whole file read into memory in one go. Copying a stream buffer
// (`out << in.rdbuf()`) moves one character at a time in some standard
// libraries, which made loading the content several times slower on the web.
#pragma once
#include <optional>
#include <string>

namespace engine {

// The file's bytes as they are; absent when it cannot be opened or read.
std::optional<std::string> ReadFileText(const std::string& path);

namespace detail {
// The platform's own whole-file read, where it has one: true when it answered.
bool ReadFileNatively(const std::string& path, std::optional<std::string>& out);
}  // namespace detail

}  // namespace engine

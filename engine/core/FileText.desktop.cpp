#include "engine/core/FileText.h"

namespace engine::detail {

// The C library's reads go straight to the system.
bool ReadFileNatively(const std::string&, std::optional<std::string>&) { return false; }

}  // namespace engine::detail

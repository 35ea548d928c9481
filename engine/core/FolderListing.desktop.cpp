#include "engine/core/FolderListing.h"

namespace engine::detail {

// The C++ library's folder read is already one system call per block of entries.
bool ListFolderNatively(const std::string&, std::optional<std::vector<FolderEntry>>&) { return false; }

}  // namespace engine::detail

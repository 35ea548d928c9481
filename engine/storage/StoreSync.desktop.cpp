#include "engine/storage/StoreSync.h"

namespace engine::StoreSync {

// SQLite's synced commit is the whole guarantee here.
void Committed(const std::string&, const std::vector<Change>&) {}
std::vector<Change> Pending(const std::string&) { return {}; }

}  // namespace engine::StoreSync

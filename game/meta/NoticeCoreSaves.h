// Telling the player, in his language, about saved records that could not be
// read and were kept aside (or left alone) instead of being replaced: which
// record, under which key the original now is, and the data file; and about
// a save file that could not be read, opened or written. Owns only what was
// already announced; never touches the records.
#pragma once
#include <string>
#include <vector>

#include "game/profile/ProfileStorage.h"

namespace NoticeCoreSaves {
// One text naming every record of `kept`; empty when there is none.
std::string Compose(const std::vector<ProfileStorage::KeptRecord>& kept, const std::string& dataFile);
// Lines about the save file itself: moved aside and started anew, not opened
// at all (nothing is kept after this run), or writes that failed.
struct StoreFaults {
    bool movedAside = false;
    std::string movedTo;
    bool notOpened = false;
    bool writeFailed = false;
};
std::string ComposeStoreFaults(const StoreFaults& faults, const std::string& dataFile);
// Shows a notice for the records kept since the last call; false when there
// was nothing new to tell.
bool ShowNew();
// Forgets what was announced (tests).
void Reset();
}  // namespace NoticeCoreSaves

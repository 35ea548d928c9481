// Every sound row of the game in table order (the position is the sound's
// number), with its loop flag. The table file and the WAV files are both
// written from this one list so they can never disagree.
#pragma once
#include <string>
#include <vector>

namespace sfx {

struct CatalogEntry {
    std::string name;
    bool loop = false;  // music loops; effects never do
};

const std::vector<CatalogEntry>& Catalog();

}  // namespace sfx

// The table loader on any text: the first byte picks the table, the rest is
// its file. Loading must fail with a message or succeed; nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/tables/Table.h"

namespace {
using Loader = TableResult (*)(std::string_view);
constexpr Loader kLoaders[] = {
    &WeaponTable::InitFromText,   &EnemyTable::InitFromText,     &LevelMGTable::InitFromText,
    &BasicTable::InitFromText,    &LanguageTable::InitFromText,  &SoundTable::InitFromText,
    &RougueLikeTable::InitFromText, &EffectCfgTable::InitFromText, &BOSSAITable::InitFromText,
    &Award1Table::InitFromText,   &StoreTable::InitFromText,     &PlayerTable::InitFromText,
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Loader load = kLoaders[data[0] % std::size(kLoaders)];
    load(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    Table::Clear();
    return 0;
}

// The record mapper on any text: the saved profile and the save slots are
// read, written back with the members they do not know, and read again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/json/JsonMapper.h"
#include "game/profile/LocalData.h"
#include "game/profile/ProfileRecords.h"

namespace {
template <class T> void RoundTrip(std::string_view text) {
    T record{};
    auto tree = engine::json::ParseTree(text);
    if (!tree || !engine::json::FromTree(*tree, record).ok) return;
    engine::json::Tree written = engine::json::ToTree(record);
    engine::json::KeepUnknownMembers<T>(*tree, written);
    T again{};
    // What this game wrote it must read back.
    if (!engine::json::FromJsonText(engine::json::Dump(written), again).ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<Userdata>(text);
    RoundTrip<LocalDataBase>(text);
    return 0;
}

// The script parser on any text: a script is accepted or refused with its
// line number; it never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto runner = engine::ScriptRunner::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", error);
    if (!runner && error.empty()) __builtin_trap();  // refused without a reason
    return 0;
}

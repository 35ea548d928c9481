// Command-line access to the store for players' support and scripts:
//   --kv-get KEY          prints the value; exit 1 if there is none
//   --kv-set KEY VALUE    stores VALUE as text
//   --kv-dump             prints every key and value as one JSON object
// Exit 2 for a malformed command, 3 when the store refused a write.
// Never touches anything but the store it is given.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

class KeyValueStore;

// True when args[0] names one of the commands above.
bool IsKeyValueCommand(const std::vector<std::string>& args);
// args[0] is the command, the rest its operands.
int RunKeyValueCommand(const std::vector<std::string>& args, KeyValueStore& store,
                       std::ostream& out, std::ostream& err);
// The same on the process-wide store, printing to stdout and stderr.
int RunKeyValueCommand(const std::vector<std::string>& args);

}  // namespace engine

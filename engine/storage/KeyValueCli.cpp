/*
 * Turns an argument list into one read, write or dump on a KeyValueStore and an exit code. Results
 * go to out and complaints to err, so a script can read the output unmixed. The overload taking
 * only args hands the process-wide store and the standard streams to the one that does the work.
 */
#include "engine/storage/KeyValueCli.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/storage/KeyValueStore.h"

namespace engine {

bool IsKeyValueCommand(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    const std::string& c = args[0];
    return c == "--kv-get" || c == "--kv-set" || c == "--kv-dump";
}

int RunKeyValueCommand(const std::vector<std::string>& args, KeyValueStore& store,
                       std::ostream& out, std::ostream& err) {
    if (!IsKeyValueCommand(args)) {
        err << "unknown command; use --kv-get KEY, --kv-set KEY VALUE or --kv-dump\n";
        return 2;
    }
    const std::string& command = args[0];
    if (command == "--kv-get") {
        if (args.size() != 2) {
            err << "usage: --kv-get KEY\n";
            return 2;
        }
        auto value = store.GetString(args[1]);
        // GetString is absent for a missing key and for a failed read alike, so exit 1 covers
        // both.
        if (!value) {
            err << "no value stored under \"" << args[1] << "\"\n";
            return 1;
        }
        out << *value << '\n';
        return 0;
    }
    if (command == "--kv-set") {
        if (args.size() != 3) {
            err << "usage: --kv-set KEY VALUE\n";
            return 2;
        }
        // The value is stored as text even if it looks like a number: after --kv-set lives 3 the
        // dump shows "3" in quotes, while GetInt still parses it as 3.
        if (!store.SetString(args[1], args[2])) {
            err << "the store at " << store.path() << " refused the write\n";
            return 3;
        }
        return 0;
    }
    if (args.size() != 1) {
        err << "usage: --kv-dump\n";
        return 2;
    }
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    for (const auto& e : store.List()) {
        if (e.isInt) all[e.key] = e.intValue;
        else all[e.key] = e.text;
    }
    // Keys and values may be any bytes; replace what is not UTF-8 rather than fail.
    out << all.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return 0;
}

int RunKeyValueCommand(const std::vector<std::string>& args) {
    return RunKeyValueCommand(args, KeyValueStore::Instance(), std::cout, std::cerr);
}

}  // namespace engine

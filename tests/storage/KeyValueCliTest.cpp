/*
 * Runs the key-value command line in process against in-memory stores and checks exit codes,
 * printed text and what the store holds afterwards. Each run goes through one helper that swaps
 * the two output streams for strings, so no process or file is needed.
 */
#include "engine/storage/KeyValueCli.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "engine/storage/KeyValueStore.h"

namespace {

struct CliRun {
    int code;
    std::string out, err;
};

// Both streams are fresh for each call, so text from one run cannot leak into the next, while the
// store carries over.
CliRun Cli(engine::KeyValueStore& store, std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = engine::RunKeyValueCommand(args, store, out, err);
    return {code, out.str(), err.str()};
}

TEST(KeyValueCli, GetSetAndTheirExitCodes) {
    auto store = engine::KeyValueStore::OpenInMemory();
    store->SetString("userdata", "{\"Gold\":5}");
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* out;
    };
    // Code 0 is success, 1 a key that is not there, and 2 a wrong number of arguments or an
    // unknown or missing command.
    const Case cases[] = {
        {{"--kv-get", "userdata"}, 0, "{\"Gold\":5}\n"},
        {{"--kv-get", "nothing"}, 1, ""},
        {{"--kv-get"}, 2, ""},
        {{"--kv-get", "a", "b"}, 2, ""},
        {{"--kv-set", "adcount", "3"}, 0, ""},
        {{"--kv-set", "adcount"}, 2, ""},
        {{"--kv-dump", "x"}, 2, ""},
        {{"--kv-frob"}, 2, ""},
        {{}, 2, ""},
    };
    for (const auto& c : cases) {
        CliRun r = Cli(*store, c.args);
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        EXPECT_EQ(r.code, c.code) << joined;
        EXPECT_EQ(r.out, c.out) << joined;
        // Every failure must explain itself on the error stream.
        if (c.code != 0) {
            EXPECT_FALSE(r.err.empty()) << joined;
        }
    }
    // The later row without a value was refused, so the 3 written before it still stands.
    EXPECT_EQ(store->GetString("adcount"), "3");
    EXPECT_EQ(Cli(*store, {"--kv-get", "adcount"}).out, "3\n");
}

TEST(KeyValueCli, DumpIsOneJsonObjectOfEveryKey) {
    auto store = engine::KeyValueStore::OpenInMemory();
    store->SetString("userdata", "{\"Gold\":5,\n\"x\":\"y\"}");
    store->SetString("免费重随数值", "2");
    // Stored integers come out as JSON numbers, while text stays a string even when it looks like
    // a number ("2") or like JSON.
    store->SetInt("isopened", 1);
    CliRun r = Cli(*store, {"--kv-dump"});
    ASSERT_EQ(r.code, 0);
    auto dumped = nlohmann::json::parse(r.out);
    EXPECT_EQ(dumped, nlohmann::json::parse(
                          R"({"userdata": "{\"Gold\":5,\n\"x\":\"y\"}", "免费重随数值": "2", "isopened": 1})"));
    EXPECT_EQ(Cli(*engine::KeyValueStore::OpenInMemory(), {"--kv-dump"}).out, "{}\n");
}

TEST(KeyValueCli, RecognisesOnlyItsOwnCommands) {
    EXPECT_TRUE(engine::IsKeyValueCommand({"--kv-dump"}));
    EXPECT_TRUE(engine::IsKeyValueCommand({"--kv-get", "k"}));
    EXPECT_FALSE(engine::IsKeyValueCommand({"--data-dir", "x"}));
    EXPECT_FALSE(engine::IsKeyValueCommand({}));
}

}  // namespace

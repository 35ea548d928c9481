// Shared set-up for the map and template tests: content from the source
// tree, every component the content uses registered, an empty world per
// test and the log's error lines collected.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Paths.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tools/sceneshot/SceneKit.h"

namespace mapstest {

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetContentDir(LS_CONTENT_DIR);
        scenekit::RegisterComponents();
        engine::Templates::ClearCache();
        engine::World::Get().Reset();
        log = std::make_unique<scenekit::ErrorLog>();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        log.reset();
    }
    std::string Errors() const {
        std::string all;
        for (const auto& l : log->lines()) all += l + "\n";
        return all;
    }
    std::unique_ptr<scenekit::ErrorLog> log;
};

// Depth-first search by name below `root`, inactive objects included.
inline engine::SceneObject* FindBelow(engine::SceneObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::SceneObject* c : root->children()) {
        if (c->name() == name) return c;
        if (engine::SceneObject* hit = FindBelow(c, name)) return hit;
    }
    return nullptr;
}

inline std::string MapName(int i) { return "Main_0" + std::to_string(i); }

}  // namespace mapstest

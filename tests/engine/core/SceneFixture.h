#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace enginetest {

constexpr float c_Frame = 1.0f / 60;

// An engine with one empty scene loaded, as every scene test needs.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        engine.RegisterScene(0, "Test", [](engine::Scene&) {});
        engine.LoadScene(0);
    }
    engine::Scene& scene() { return *engine.ActiveScene(); }
    void Frame() { engine.RunFrame(c_Frame); }

    engine::Engine engine;
};

// Records what happened, in order, as "tag.What" lines.
struct CallLog {
    std::vector<std::string> calls;
    void Add(const std::string& tag, const char* what) { calls.push_back(tag + "." + what); }
    std::vector<std::string> Take() {
        auto out = std::move(calls);
        calls.clear();
        return out;
    }
};

}  // namespace enginetest

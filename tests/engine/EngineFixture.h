// Steps the engine frame by frame in tests: a running scene, fresh director state per test.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/ProcessReset.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        support::resetProcess(support::kScenes);
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }
    void TearDown() override { support::resetProcess(support::kScenes); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoopStep(1.0f / 60.0f);
    }
    engine::Scene* scene = nullptr;
};

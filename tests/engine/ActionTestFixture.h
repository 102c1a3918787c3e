// A running scene with one node in it, stepped frame by frame at the fixed 1/60 s, for the
// action tests. Frames are counted from 1: the first mainLoopStep is frame 1.
#pragma once

#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/ProcessReset.h"

class ActionTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        support::resetProcess(support::kScenes);
        scene_ = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene_);
        node_ = engine::Node::create();
        node_->setPosition(100, 100);
        scene_->addChild(node_);
    }
    void TearDown() override { support::resetProcess(support::kScenes); }

    // Runs `frames` frames of the whole engine loop.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame_;
            engine::Director::getInstance().mainLoopStep(1 / 60.f);
        }
    }
    size_t runningActions() const {
        return engine::Director::getInstance().getActionManager().numberOfRunningActions();
    }

    engine::Scene* scene_ = nullptr;
    engine::Node* node_ = nullptr;
    int frame_ = 0;  // frames stepped so far, i.e. the number of the frame last run
};

// Boots the game's pieces on the headless engine: the process reset (fresh director, settings in
// memory, globals at their process-start values), the real asset pack as the resource root, the
// English text table, the shared sheets and shapes loaded once. Helpers open screens, tap, step
// and read what a screen shows. BattleFixture (BattleFixture.h) builds a battle on it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameGlobals.h"
#include "bridge/EncodeUtil.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/physics/ShapeCache.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/Label.h"
#include "shops/ShopScene2.h"
#include "support/ProcessReset.h"

// The children of `node` that are a T, in drawing order (a panel's price labels beside their
// plates, say).
template <class T>
std::vector<T*> childrenOfType(const engine::Node* node) {
    std::vector<T*> out;
    for (engine::Node* c : node->getChildren())
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

class GameFixture : public ::testing::Test {
public:
    // Posts a notification without payload, as the game's parts do.
    static void post(const char* name) { engine::NotificationCenter::getInstance().postNotification(name); }
    // The children of `layer` at z-order `z`.
    static std::vector<engine::Node*> childrenAt(engine::Node* layer, int z) {
        std::vector<engine::Node*> out;
        for (engine::Node* c : layer->getChildren())
            if (c->getZOrder() == z) out.push_back(c);
        return out;
    }

protected:
    void SetUp() override {
        processReset.setUp();
        engine::FileUtils::getInstance().setResourceRoot(HOLDLINE_ASSETS);
        // The English text table, as an English device loads it at launch: a plate, a talk or an
        // end screen then shows the words a player reads, and a wrong key shows "Not found !!!".
        EncodeUtil::LoadUTF8Code("localinfo/Utf8CodeInfo-en.txt");
        // Other suites of the same process may have emptied the caches: load what is missing.
        if (!engine::SpriteFrameCache::getInstance().hasSpriteFrame("bottom_bar.png"))
            for (const char* s : {"GamePhoto1.plist", "GamePhoto2.plist", "GamePhoto3.plist", "GamePhoto4.plist",
                                  "GamePhoto_en1.plist", "GamePhoto_en2.plist"})
                engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(s);
        if (!engine::ShapeCache::getInstance().hasShape("element0_2")) {
            engine::ShapeCache::getInstance().addShapesWithFile("ElementShap.plist");
            engine::ShapeCache::getInstance().addShapesWithFile("ElementShap1.plist");
        }
    }
    void TearDown() override { processReset.tearDown(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoopStep(1.0f / 60.0f);
    }
    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    // Runs `scene`, steps one frame and returns its first layer as a T (nullptr if it is none).
    template <typename T>
    T* openScene(engine::Scene* scene) {
        engine::Director::getInstance().runWithScene(scene);
        frames(1);
        return scene->getChildrenCount() ? dynamic_cast<T*>(scene->getChildren().front()) : nullptr;
    }
    // The running scene's first layer as a T, or nullptr.
    template <typename T>
    static T* running() {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        return scene && scene->getChildrenCount() ? dynamic_cast<T*>(scene->getChildren().front()) : nullptr;
    }
    // True when `image` is a sprite showing the frame named `frame`.
    static bool shows(engine::Node* image, const std::string& frame) {
        auto* sprite = dynamic_cast<engine::Sprite*>(image);
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance().spriteFrameByName(frame);
        return sprite && wanted && sprite->isFrameDisplayed(wanted);
    }
    // The loaded table's text for `key`; a key the table does not hold fails the test, so a check
    // against it never compares "Not found !!!" with itself.
    static std::string tableText(const char* key) {
        const std::string text = EncodeUtil::strToUTF8(key);
        EXPECT_NE(text, "Not found !!!") << "the English text table has no " << key;
        return text;
    }
    // The text of the newest message plate on `layer` (the shops show theirs at z-order kMessageZ), or "".
    static std::string plateText(engine::Node* layer, int z = ShopScene2::kMessageZ) {
        std::string text;
        for (engine::Node* c : layer->getChildren())
            if (c->getZOrder() == z)
                for (engine::Node* g : c->getChildren())
                    if (auto* l = dynamic_cast<engine::Label*>(g)) text = l->getString();
        return text;
    }
    // A finger down and up at a design point (a 960 x 640 window), then one frame.
    void tap(const engine::Vec2& at) {
        const engine::Vec2 pixel(at.x, 640 - at.y);
        auto& director = engine::Director::getInstance();
        director.queueEvent({engine::InputEvent::Type::TouchesBegan, {{0, pixel}}});
        director.queueEvent({engine::InputEvent::Type::TouchesEnded, {{0, pixel}}});
        frames(1);
    }
    support::ProcessReset processReset;
};

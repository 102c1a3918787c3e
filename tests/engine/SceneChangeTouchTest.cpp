// A finger belongs to the scene it went down in. Its end never presses a button of the next
// scene; fingers that go down while a replacement is pending or a fade runs are dropped, and so
// are those of the first frames of a screen that a tap opened.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

using engine::Director;
using engine::InputEvent;
using engine::Vec2;

namespace {

std::vector<std::string> journal;

// A scene whose one full-screen button writes `name` and, if given, replaces the scene.
engine::Scene* screen(const std::string& name, std::function<engine::Scene*()> next = nullptr) {
    engine::Scene* s = engine::Scene::create();
    auto* item = engine::MenuItem::create([name, next](engine::Ref*) {
        journal.push_back(name);
        if (next) Director::getInstance().replaceScene(next());
    });
    item->setContentSize({960, 640});
    engine::Menu* m = engine::Menu::create({item});
    m->setPosition(0, 0);
    s->addChild(m);
    return s;
}

void send(InputEvent::Type type, int id = 0) { Director::getInstance().queueEvent({type, {{id, Vec2(480, 320)}}}); }

class SceneChangeTouchTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
    }
    void tap() {
        send(InputEvent::Type::TouchesBegan);
        send(InputEvent::Type::TouchesEnded);
        frames(1);
    }
};

TEST_F(SceneChangeTouchTest, AFingerDownInOneSceneDoesNothingInTheNext) {
    Director::getInstance().replaceScene(screen("first"));
    frames(1);
    send(InputEvent::Type::TouchesBegan);
    frames(1);
    Director::getInstance().replaceScene(screen("second"));
    frames(1);
    send(InputEvent::Type::TouchesMoved);
    send(InputEvent::Type::TouchesEnded);
    frames(1);
    EXPECT_TRUE(journal.empty());
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"second"})) << "a new finger works";
}

TEST_F(SceneChangeTouchTest, TheSecondTapOfADoubleTapDoesNotPressTheNewScreen) {
    // The new screen's first kSceneGuardFrames frames take no new finger.
    for (int gap : {1, 3, 5, 8, Director::kSceneGuardFrames, Director::kSceneGuardFrames + 1}) {
        SCOPED_TRACE("second tap " + std::to_string(gap) + " frames later");
        journal.clear();
        Director::getInstance().replaceScene(screen("select", [] { return screen("shop"); }));
        frames(Director::kSceneGuardFrames + 1);
        tap();
        frames(gap - 1);
        tap();
        const bool pressed = gap > Director::kSceneGuardFrames;
        EXPECT_EQ(journal,
                  pressed ? (std::vector<std::string>{"select", "shop"}) : (std::vector<std::string>{"select"}));
    }
}

TEST_F(SceneChangeTouchTest, AFingerAfterTheTapThatAskedForTheChangeIsDroppedInTheSameFrame) {
    Director::getInstance().replaceScene(screen("select", [] { return screen("shop"); }));
    frames(1);
    send(InputEvent::Type::TouchesBegan, 0);
    send(InputEvent::Type::TouchesEnded, 0);
    send(InputEvent::Type::TouchesBegan, 1);  // the replacement is pending now
    send(InputEvent::Type::TouchesEnded, 1);
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"select"}));
}

TEST_F(SceneChangeTouchTest, AScreenThatCodeOpenedTakesAFingerAtOnce) {
    Director::getInstance().replaceScene(screen("battle"));
    frames(1);
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"battle"}));
}

TEST_F(SceneChangeTouchTest, FingersDuringAFadeAreDropped) {
    Director::getInstance().replaceScene(screen("old"));
    frames(1);
    Director::getInstance().replaceScene(engine::TransitionFade::create(0.5f, screen("new")));
    frames(1);
    for (int f = 0; f < 20; ++f) tap();  // a third of a second: the fade runs
    EXPECT_TRUE(journal.empty());
    frames(30);
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"new"}));
}

}  // namespace

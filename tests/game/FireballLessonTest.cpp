// The fireball lesson of the first battles as a player meets it: the pointing hand stays in
// sight until the skill button is touched, and the captions stand away from the finger's work.
#include "BattleFixture.h"
#include "engine/scene/Touch.h"
#include "ui/Effect.h"

using engine::Director;
using engine::Node;
using engine::Vec2;

namespace {

class FireballLessonTest : public BattleFixture {
protected:
    // A battle at the lesson's step: the hand points at the fireball's slot.
    void lesson() {
        store().setIntegerForKey(kKeyGameTeach, 4);
        store().setIntegerForKey(kKeyTeach, 5);
        build(1);
        frames(1);
        game->ShowTeach();
        ASSERT_TRUE(game->bTeachFireball);
        game->bBomb2Ready = true;
    }
    void touch(engine::InputEvent::Type type, const Vec2& at) {
        Director::getInstance().queueEvent({type, {{0, {at.x, 640 - at.y}}}});
        frames(1);
    }
    // The box a caption of `size` covers when centred at `at`.
    static bool covers(const Vec2& at, const engine::Size& size, const Vec2& p, float margin) {
        return p.x > at.x - size.width / 2 - margin && p.x < at.x + size.width / 2 + margin &&
               p.y > at.y - size.height / 2 - margin && p.y < at.y + size.height / 2 + margin;
    }
};

}  // namespace

TEST_F(FireballLessonTest, ThePointingHandStaysInSightUntilTheSkillButtonIsTouched) {
    lesson();
    engine::RefPtr<Node> hand(game->getChildByTag(Game::kTeachTag));
    ASSERT_NE(hand.get(), nullptr);
    int hidden = 0;
    for (int f = 0; f < 240; ++f) {
        frames(1);
        hidden += !hand->isVisible() || hand->getOpacity() < 200;
    }
    EXPECT_EQ(hidden, 0) << "of 240 frames";
    // It points at the slot, within a hand's reach of it.
    EXPECT_NEAR(hand->getPositionX(), 60, 1);
    EXPECT_GT(hand->getPositionY(), 90);
    EXPECT_LT(hand->getPositionY(), 160);
    touch(engine::InputEvent::Type::TouchesBegan, {60, 57});
    EXPECT_EQ(hand->getParent(), nullptr) << "the touch takes the hand away";
}

TEST_F(FireballLessonTest, TheCaptionsStandAwayFromTheFingerAndTheFireballsFall) {
    lesson();
    touch(engine::InputEvent::Type::TouchesBegan, {60, 57});
    // The caption: the lesson's picture itself or the one picture it holds.
    Node* tagged = game->getChildByTag(Game::kTeachTag);
    ASSERT_NE(tagged, nullptr);
    Node* words = shows(tagged, "teach_15.png") ? tagged : nullptr;
    for (Node* c : tagged->getChildren())
        if (shows(c, "teach_15.png")) words = c;
    ASSERT_NE(words, nullptr);
    const engine::Size caption = words->getContentSize();
    for (const Vec2 finger : {Vec2{480, 320}, Vec2{480, 470}, Vec2{200, 180}, Vec2{760, 520}, Vec2{480, 340}}) {
        touch(engine::InputEvent::Type::TouchesMoved, finger);
        frames(5);
        const Vec2 at = words->convertToWorldSpace({caption.width / 2, caption.height / 2});
        // The marker (magic.png, about 100 points) under the finger stays clear of the words.
        EXPECT_FALSE(covers(at, caption, finger, 60)) << finger.x << "," << finger.y;
    }
    touch(engine::InputEvent::Type::TouchesEnded, {480, 470});
    Effect* done = nullptr;
    for (Effect* e : childrenOfType<Effect>(game))
        if (e->getZOrder() == Game::kTeachZ) done = e;
    ASSERT_NE(done, nullptr) << "the lesson's last caption";
    EXPECT_FALSE(covers(done->getPosition(), done->getContentSize(), {480, 470}, 60));
}

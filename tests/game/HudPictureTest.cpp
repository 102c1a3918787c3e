// The HUD as a player sees it: headless frames drawn offscreen and read back.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../engine/RenderTestFixture.h"
#include "BattleFixture.h"
#include "RealPictures.h"
#include "app/Notifications.h"
#include "bridge/EncodeUtil.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "support/ProcessReset.h"
#include "ui/Effect.h"
#include "ui/MessagePlate.h"

using engine::Director;
using engine::Node;
using engine::NotificationCenter;
using engine::Vec2;
using rendertest::Frame;
using rendertest::Rgba;

namespace {

// The widest gap on any one colour channel, so a change in a single channel counts in full and
// alpha is ignored. For example (10, 20, 30) against (12, 60, 30) gives 40.
int difference(const Rgba& a, const Rgba& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace

class HudPictureTest : public BattleFixture {
protected:
    void SetUp() override {
        realpictures::start();
        BattleFixture::SetUp();
    }
    void TearDown() override {
        BattleFixture::TearDown();
        realpictures::stop();
    }
    InfoBar* battle(int level = 1) {
        store().setIntegerForKey(kKeyGameTeach, 5);
        store().setIntegerForKey(kKeyTeach, 5);
        build(level);
        frames(1);
        return game->pInfoBar;
    }
    // One more frame, drawn and read back.
    Frame frame() {
        frames(1);
        Frame f;
        EXPECT_TRUE(rendertest::offscreenRenderer().readFrame(f.rgba, f.width, f.height));
        return f;
    }
    void again() { support::resetProcess(support::kScenes | support::kGlobals); }
};

TEST_F(HudPictureTest, LostBattleShowsTheFailPanelInItsOwnColours) {
    // The panel, and the field around it, without any hit.
    battle();
    // The fail screen alone, with no health notification, so no flash is drawn. This frame is the
    // reference for both frames of the second battle.
    post(kNoteFail);
    const Frame plain = frame();
    again();

    // The final hit: "Fail", then "UpDataBlood".
    battle();
    HP_Player = 0;
    post(kNoteFail);
    post(kNoteHealthChanged);
    const Frame hit = frame();
    // Just over a second at 60 frames a second, by which time the flash must have faded.
    frames(65);
    const Frame later = frame();

    // The first four points lie on the fail panel and must keep their colours throughout. The
    // other three lie by the left, right and bottom edges of the screen, outside the panel, where
    // the red must come and go.
    const Vec2 panel[] = {{480, 320}, {480, 200}, {330, 420}, {640, 250}};
    const Vec2 field[] = {{15, 320}, {945, 320}, {480, 8}};
    for (const Vec2& p : panel) {
        EXPECT_TRUE(rendertest::near(hit.at(p.x, p.y), plain.at(p.x, p.y), 4)) << "panel at " << p.x << "," << p.y;
        EXPECT_TRUE(rendertest::near(later.at(p.x, p.y), plain.at(p.x, p.y), 4)) << "panel at " << p.x << "," << p.y;
    }
    for (const Vec2& p : field) {
        const Rgba h = hit.at(p.x, p.y), o = plain.at(p.x, p.y);
        // Red is measured against green, so a field that only gets brighter doesn't pass. Where
        // the plain frame has r - g = 10, the hit frame needs more than 30.
        EXPECT_GT(h.r - h.g, o.r - o.g + 20) << "the hit flashes red at " << p.x << "," << p.y;
        EXPECT_TRUE(rendertest::near(later.at(p.x, p.y), o, 4)) << "the flash is gone at " << p.x << "," << p.y;
    }
}

TEST_F(HudPictureTest, KillBubbleWordsStayInsideTheBubble) {
    // The bubble (132 x 72, anchor (0.5, 0) at (390, 85)) is clear inside x 328..451, y 98..153.
    const int counts[] = {10, 20, 50, 100, 200, 500, 1000};
    for (const char* table : {"localinfo/Utf8CodeInfo-en.txt", "localinfo/Utf8CodeInfo.txt"}) {
        // The words come from the loaded table, so each language gets a new battle and a cleared
        // table before its own is loaded.
        again();
        EncodeUtil::clearTable();
        ASSERT_TRUE(EncodeUtil::LoadUTF8Code(table));
        InfoBar* bar = battle();
        Director::getInstance().pause();  // the banner stands still between the two frames
        for (int count : counts) {
            bar->ShowHit(count);
            // Starts as null for each count, so a burst without a bubble fails the assertion below
            // instead of reusing the last label. An Effect with a single Label child is the
            // bubble; the z-order alone would not tell it from the level number.
            engine::Label* words = nullptr;
            for (Node* c : bar->getChildren())
                if (c->getZOrder() == InfoBar::kZBubble && dynamic_cast<Effect*>(c) && c->getChildrenCount() == 1)
                    words = dynamic_cast<engine::Label*>(c->getChildren().front());
            ASSERT_NE(words, nullptr) << count;
            const Frame with = frame();
            words->setVisible(false);
            const Frame without = frame();
            // Takes the whole bubble away, not just its words, so the search for the next count
            // can't find this one.
            words->getParent()->removeFromParent();
            int inside = 0, outside = 0;
            for (int y = 60; y < 200; ++y)
                for (int x = 300; x < 480; ++x) {
                    if (difference(with.at(x, y), without.at(x, y)) < 40) continue;
                    (x >= 328 && x <= 451 && y >= 98 && y <= 153 ? inside : outside) += 1;
                }
            // Guards the next check: a bubble with no words at all would also have nothing outside
            // it.
            EXPECT_GT(inside, 50) << table << " HitTalk" << count << " shows words";
            EXPECT_EQ(outside, 0) << table << " HitTalk" << count << " spills out of the bubble";
        }
    }
}

TEST_F(HudPictureTest, MessagePlateHidesTheCardBehindIt) {
    InfoBar* bar = battle(1);  // card 0 fades at the centre
    Director::getInstance().pause();
    showMessagePlate(bar, "", {255, 255, 255}, {480, 320}, InfoBar::kZPlate, 3.0f);
    const Frame over = frame();
    // Only the card goes. If it showed through the plate, the two frames would differ inside the
    // plate.
    bar->hideIntroduce();
    const Frame alone = frame();
    int worst = 0;
    // The plate's inside (596 x 78 at the centre), clear of its stars and its top highlight.
    for (int y = 290; y <= 340; y += 2)
        for (int x = 240; x <= 720; x += 4) worst = std::max(worst, difference(over.at(x, y), alone.at(x, y)));
    EXPECT_LE(worst, 2);
}

TEST_F(HudPictureTest, RoundCardWordsKeepClearOfTheRibbonEnds) {
    // English cards; the ribbon runs over x 255..705 of the screen, the words keep 40 from its ends.
    for (int card = 0; card < 4; ++card) {
        again();
        InfoBar* bar = battle(6);  // the first level of a scene: no card of its own
        Director::getInstance().pause();
        char name[32];
        std::snprintf(name, sizeof name, "Introduce%d.png", card);
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(name);
        ASSERT_NE(picture, nullptr);
        picture->setPosition(480, 320);
        bar->addChild(picture, 50000);
        const Frame f = frame();
        int words = 0;
        for (int y = 308; y <= 332; ++y)
            for (int x = 225; x < 735; ++x) {  // inside the card's dark plate
                const Rgba c = f.at(x, y);
                if (c.r < 235 || c.g < 235 || c.b < 235) continue;  // the words are white
                ++words;
                EXPECT_TRUE(x >= 295 && x <= 665) << name << " has words at x " << x;
                // One failure for a row is enough; without this a long spill would report each of
                // its pixels.
                if (x < 295 || x > 665) break;
            }
        EXPECT_GT(words, 100) << name;
    }
}

TEST_F(HudPictureTest, TalkLinesNeverStartWithClosingPunctuation) {
    struct Case {
        const char* text;
        const char* lines;  // as they must read: 17 characters fill the 420-point box at size 24
    };
    // In the second text the full stop would be the 18th character and open line two, so the 17th
    // moves down with it. In the third, two closing marks follow the 17th character and all three
    // move together. The first text needs no such move, as its 18th character is an ordinary one.
    const Case cases[] = {
        {"敌人派出了带护盾的战士和会隐身的怪物。别停火，护盾总会破！",
         "敌人派出了带护盾的战士和会隐身的怪\n物。别停火，护盾总会破！"},
        {"一二三四五六七八九十一二三四五六七。八九", "一二三四五六七八九十一二三四五六\n七。八九"},
        {"一二三四五六七八九十一二三四五六七！」八九", "一二三四五六七八九十一二三四五六\n七！」八九"},
    };
    InfoBar* bar = battle(18);  // a talk box to write in
    Node* box = bar->getChildByTag(InfoBar::kTalkTag);
    ASSERT_NE(box, nullptr);
    box->removeAllChildren();
    for (const Case& c : cases) {
        engine::Label* talk =
            engine::Label::create(c.text, "MarkerFelt-Thin", 24, {420, 160}, engine::TextAlignment::Left);
        // The wanted picture: the same text broken by hand, with no box width, so no wrapping
        // takes part in it.
        engine::Label* lines = engine::Label::create(c.lines, "MarkerFelt-Thin", 24);
        for (engine::Label* l : {talk, lines}) {
            l->setColor({0, 0, 0});
            l->setAnchorPoint({0, 1});
            l->setPosition(250, 100);
            box->addChild(l);
        }
        // Both labels stand at the same place, so only one may be visible in each frame.
        lines->setVisible(false);
        const Frame drawn = frame();
        talk->setVisible(false);
        lines->setVisible(true);
        const Frame wanted = frame();
        box->removeAllChildren();
        int differing = 0;
        for (int y = 10; y < 130; ++y)
            for (int x = 360; x < 900; ++x) differing += difference(drawn.at(x, y), wanted.at(x, y)) > 40;
        EXPECT_EQ(differing, 0) << c.text;
    }
}

TEST_F(HudPictureTest, HitFlashReddensTheFieldButNoBarButtonOrCounter) {
    InfoBar* bar = battle(3);
    Director::getInstance().pause();  // the field stands still; the flash runs on the UI clock
    const Frame plain = frame();
    post(kNoteHealthChanged);
    const Frame hit = frame();
    ASSERT_TRUE(bar->pHitFlash->isVisible());
    struct Area {
        const char* what;
        int x0, y0, x1, y1;
    };
    const Area hud[] = {
        {"portrait", 35, 575, 75, 615},        {"health bar", 110, 580, 230, 590},
        {"progress bar", 320, 566, 440, 584},  {"pause button", 905, 590, 940, 625},
        {"reward button", 885, 478, 925, 500}, {"bomb slot", 150, 45, 178, 70},
        {"left arrow", 360, 35, 385, 55},      {"right arrow", 580, 35, 605, 55},
        {"gun icon", 660, 45, 700, 65},        {"gold counter", 760, 25, 820, 45},
    };
    for (const Area& a : hud) {
        int changed = 0;
        for (int y = a.y0; y <= a.y1; ++y)
            for (int x = a.x0; x <= a.x1; ++x) changed += difference(hit.at(x, y), plain.at(x, y)) > 4;
        EXPECT_EQ(changed, 0) << a.what << " takes the flash's red";
    }
    for (const Vec2& p : {Vec2{15, 320}, Vec2{945, 320}, Vec2{15, 150}}) {  // the flash reddens the edges
        const Rgba h = hit.at(p.x, p.y), o = plain.at(p.x, p.y);
        EXPECT_GT(h.r - h.g, o.r - o.g + 20) << "the field reddens at " << p.x << "," << p.y;
    }
}

TEST_F(HudPictureTest, CoinSparkleCoversNoDigitOfTheGoldCounter) {
    for (int gold : {0, 7, 4692, 123456, 99999999}) {
        SCOPED_TRACE(gold);
        again();
        InfoBar* bar = battle();
        store().setIntegerForKey(kKeyMyGold, gold);
        post(kNoteGoldChanged);
        frames(8);  // the sparkle halfway through its frames
        Director::getInstance().pause();
        Node* label = bar->getChildByTag(InfoBar::kGoldTag);
        ASSERT_NE(label, nullptr);
        std::vector<Effect*> sparkles = childrenOfType<Effect>(label);
        ASSERT_EQ(sparkles.size(), 1u);
        const Frame with = frame();
        sparkles.front()->setVisible(false);
        const Frame without = frame();
        // The digits' box on the screen, and what the sparkle changes in and out of it.
        const auto size = label->getContentSize();
        const Vec2 low = label->convertToWorldSpace({0, 0}),
                   high = label->convertToWorldSpace({size.width, size.height});
        int onDigits = 0, elsewhere = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 600; x < 960; ++x) {
                if (difference(with.at(x, y), without.at(x, y)) <= 8) continue;
                (x >= low.x && x <= high.x && y >= low.y && y <= high.y ? onDigits : elsewhere) += 1;
            }
        EXPECT_EQ(onDigits, 0);
        EXPECT_GT(elsewhere, 100) << "the sparkle shows";
    }
}

TEST_F(HudPictureTest, ScaledArtCarriesNoBlackInItsSeeThroughRim) {
    // The falling fireball starts eight to ten times its size. Drawn over white and over black,
    // each screen pixel tells how much the art covers it (a) and in what colour (over black: the
    // colour times a). Where the art barely covers the field (a between 12 and 24 of 255) its
    // colour comes from the fireball's own edges: never black, which would darken the light field
    // around it in a dim square.
    battle();
    Director::getInstance().pause();
    auto plainField = [](uint8_t v) {
        std::vector<uint8_t> px(16 * 16 * 4, v);
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        auto* field = engine::Sprite::createWithTexture(
            engine::Texture2D::create(rendertest::offscreenRenderer().createTexture(16, 16, px.data()), 16, 16));
        field->setScale(60);
        field->setPosition(480, 320);
        return field;
    };
    auto drawOver = [&](uint8_t v) {
        engine::Sprite* field = plainField(v);
        game->pInfoBar->addChild(field, 100000);
        engine::Sprite* fireball = engine::Sprite::createWithSpriteFrameName("huoqiu_001.png");
        fireball->setScale(8);
        fireball->setPosition(480, 320);
        game->pInfoBar->addChild(fireball, 100001);
        const Frame f = frame();
        field->removeFromParent();
        fireball->removeFromParent();
        return f;
    };
    const Frame white = drawOver(255), black = drawOver(0);
    int rim = 0, blackRim = 0;
    for (int y = 32; y < 608; ++y)
        for (int x = 192; x < 768; ++x) {
            const Rgba w = white.at(x, y), b = black.at(x, y);
            const int seen = 255 - ((w.r - b.r) + (w.g - b.g) + (w.b - b.b)) / 3;  // a, of 255
            if (seen < 12 || seen >= 24) continue;
            ++rim;
            blackRim += b.r + b.g + b.b == 0;
        }
    EXPECT_GT(rim, 500) << "the fireball has a see-through rim";
    EXPECT_EQ(blackRim, 0) << "of " << rim << " rim pixels";
}

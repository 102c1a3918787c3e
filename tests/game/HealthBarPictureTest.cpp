// Enemy health bars as the player sees them: a hurt enemy's bar is drawn above it, as long as
// its share of hit points, on a crowded last level too, and the renderer refuses nothing.
#include <string>
#include <vector>

#include "../engine/RenderTestFixture.h"
#include "CombatFixture.h"
#include "RealPictures.h"
#include "app/Notifications.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/TextureCache.h"

namespace {

struct Pixels {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // The pixel at a design point (960 x 640, y up) as r - g: the bar is red.
    int redness(float x, float y) const {
        const int col = static_cast<int>(x * width / 960), row = static_cast<int>((640 - y) * height / 640);
        const uint8_t* p = &rgba[(static_cast<size_t>(row) * width + col) * 4];
        return p[0] - p[1];
    }
};

class HealthBarPictureTest : public CombatFixture {
protected:
    void SetUp() override {
        realpictures::start();  // the sheets are loaded by the renderer that draws them
        CombatFixture::SetUp();
        engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        CombatFixture::TearDown();
        realpictures::stop();
    }
    Pixels frame() {
        frames(1);
        Pixels p;
        EXPECT_TRUE(rendertest::offscreenRenderer().readFrame(p.rgba, p.width, p.height));
        return p;
    }
    int refused() const {
        int n = 0;
        for (const std::string& l : logged) n += l.find("refused") != std::string::npos;
        return n;
    }
    std::vector<std::string> logged;
};

}  // namespace

TEST_F(HealthBarPictureTest, AHurtEnemyShowsItsShareOfTheBar) {
    quietBattle(35, 3);
    Person* p = make(1);  // 80 x 80, anchored at 0.1 of its height: the bar's bottom is 72 above it
    p->setPosition(300, 300);
    p->fHP = p->fMaxHP / 2;
    p->adminSubBlood();
    p->pHpBar->setVisible(false);
    const Pixels hidden = frame();
    p->pHpBar->setVisible(true);
    const Pixels shown = frame();
    // The left half of the 36-point bar, 72 to 79 points above the enemy's foot.
    for (float x : {284.f, 290.f, 296.f}) EXPECT_GT(shown.redness(x, 375.5f), hidden.redness(x, 375.5f) + 40) << x;
    // Past half its width the bar is cut off.
    EXPECT_NEAR(shown.redness(310, 375.5f), hidden.redness(310, 375.5f), 3);
    EXPECT_EQ(refused(), 0);
}

TEST_F(HealthBarPictureTest, ACrowdedLastLevelDrawsWithoutARefusedDraw) {
    build(35, 3);
    frames(1);
    game->bIntroPending = false;
    engine::NotificationCenter::getInstance().postNotification(kNoteHideEvent);
    HP_Player = 1e9f;
    iGunID = 3;
    game->ChangeGun();
    store().setIntegerForKey(kKeyMyGold, 1000000);
    press({480, 500});
    int bars = 0;
    for (int f = 0; f < 900; ++f) {
        // The finger follows the lowest enemy, as a player's would.
        const std::vector<Person*> enemies = units(1);
        if (f % 10 == 0 && !enemies.empty()) {
            Person* low = enemies.front();
            for (Person* e : enemies)
                if (e->getPositionY() < low->getPositionY()) low = e;
            const engine::Vec2 at{low->getPositionX(), low->getPositionY() + 30};
            engine::Director::getInstance().queueEvent(
                {engine::InputEvent::Type::TouchesMoved, {{0, {at.x, 640 - at.y}}}});
        }
        frames(1);
        if (f % 100 == 99)
            for (Person* p : units(1)) bars += p->pHpBar && p->pHpBar->isVisible();
    }
    EXPECT_GT(bars, 0);  // hurt enemies showed their bars
    EXPECT_EQ(refused(), 0);
}

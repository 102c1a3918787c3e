// The revive: a paid revive brings the player's health back to full and protects the post for a
// few seconds: it takes no damage and glows, with the seconds left over the wall, and the enemies
// that stood at the wall are stunned, so the gold buys the player time to clear them.
#include <cmath>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "app/Notifications.h"
#include "battle/Game.h"
#include "enemies/Person.h"
#include "enemies/UnitCodes.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/text/LabelAtlas.h"
#include "ui/Builders.h"

using namespace engine;

namespace {

// The enemies in play that have walked their whole path: they strike the post.
std::vector<Person*> attackersOf(const Game& game) {
    std::vector<Person*> out;
    for (Node* child : game.getChildren())
        if (auto* p = dynamic_cast<Person*>(child))
            if (p->iKind == kKindEnemy && p->iState != kStateOutOfPlay && p->arrPath.empty()) out.push_back(p);
    return out;
}

// The whole seconds shown while `left` seconds remain: 3, 2, 1.
int shownSeconds(float left) { return static_cast<int>(std::ceil(left)); }

}  // namespace

void Game::fuhuoSuccess(Ref*) {
    HP_Player = 100;
    maxHP_Player = 100;
    bWon = false;
    bLost = false;
    bGameEnd = false;
    shieldPost();
    notifications().postNotification(kNoteHealthChanged);
}

void Game::shieldPost() {
    fShieldTime = kReviveShieldSeconds;
    for (Person* p : attackersOf(*this)) {
        if (p->bStunned) continue;
        p->bStunned = true;
        p->pause();
    }
    removeChildByTag(kShieldTag, true);
    removeChildByTag(kShieldCountTag, true);
    // The wall once more, lit in cold blue over itself, pulsing while the protection holds.
    Sprite* glow = Sprite::createWithSpriteFrameName("wall.png");
    glow->setAnchorPoint({0, 0});
    glow->setPosition(365, 0);
    glow->setColor({90, 200, 255});
    glow->setBlendFunc(BlendFunc::ADDITIVE);
    addChild(glow, kWallZ, kShieldTag);
    glow->runAction(RepeatForever::create(Sequence::create({FadeTo::create(0.25f, 110), FadeTo::create(0.25f, 255)})));
    LabelAtlas* count = LabelAtlas::create(intText(shownSeconds(fShieldTime)), "lb_zi.png", 32, 40, '.');
    count->setAnchorPoint({0.5f, 0});
    count->setPosition(480, 122);
    count->setColor({150, 225, 255});
    addChild(count, kPlayerZ, kShieldCountTag);
}

void Game::tickShield(float dt) {
    if (fShieldTime <= 0) return;
    fShieldTime -= dt;
    if (fShieldTime > 0) {
        if (auto* count = dynamic_cast<LabelAtlas*>(getChildByTag(kShieldCountTag)))
            count->setString(intText(shownSeconds(fShieldTime)));
        return;
    }
    fShieldTime = 0;
    removeChildByTag(kShieldTag, true);
    removeChildByTag(kShieldCountTag, true);
    for (Node* child : getChildren())
        if (auto* p = dynamic_cast<Person*>(child))
            if (p->bStunned) {
                p->bStunned = false;
                p->resume();
            }
}

/*
 * Plays one run of the game by planning touches ahead of time. In each step decide() takes either
 * the menu or the battle branch, which append timed touches to planned_, and then hands out the
 * front entries that have come due. Taps, drags and skills share busyUntil_, which holds back new
 * decisions until the last gesture has played out and the game has had time to react. While
 * fingerDown_ is set the aiming finger rests on the field, so a button touch has to lift it first.
 * Once the result is known endAt_ is set and the run winds down.
 */
#include "bot/Bot.h"

#include <algorithm>

#include "app/GameGlobals.h"
#include "app/GameStateDump.h"
#include "battle/Game.h"
#include "battle/StageNumber.h"
#include "bot/ShopPolicy.h"
#include "enemies/Person.h"
#include "enemies/UnitCodes.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "hud/InfoBar.h"
#include "menus/MainMenuScene.h"
#include "menus/SelectLevelScene.h"
#include "menus/TypeScene.h"
#include "shops/ShopScene1.h"
#include "shops/ShopScene2.h"

using engine::ScriptEvent;
using engine::Vec2;

namespace {

// Counted from the battle's first step: the opening taps fall on steps 5, 15 and so on up to 55.
constexpr int kIntroSteps = 60;
constexpr uint64_t kAimEvery = 4;
constexpr float kCrowdDistance = 300;
constexpr int kCrowdSize = 5;
const Vec2 kFireball{60, 57}, kBomb{164, 57}, kFreeze{272, 57};
const Vec2 kRest{480, 400};  // where the finger waits when no enemy is on the field
constexpr int kRevivePrice = 1000, kMaxRevives = 3;
constexpr int kReviveReserve = 1000;  // a trial gun is kept only if a revive stays paid for

constexpr uint64_t kMenuSettle = 30;  // steps a menu gets to appear before it is touched
const Vec2 kStart{850, 153}, kOk{854, 45}, kItemTab{393, 578}, kSceneLeft{101, 455}, kSceneRight{866, 455};
const Vec2 kDifficulty[3] = {{176, 338}, {480, 338}, {772, 338}};
constexpr float kLevelX[3] = {293, 480, 667}, kLevelY[2] = {277, 157};
const Vec2 kNextGun{592, 45}, kPreviousGun{373, 45};

// The highest level whose lock is open.
int highestOpenLevel() {
    // Level 0 is the answer when no flag is set, so its own key is not read. A locked level does
    // not stop the search: with 1, 2 and 6 open the result is 6, read under scene 1, level 0.
    int open = 0;
    for (int level = 1; level < 36; ++level)
        if (engine::SettingsStore::getInstance().getBoolForKey(
                formatKey(kKeyLevelUnlock, stageScene(level), stageLevel(level))))
            open = level;
    return open;
}

// Collects the enemies still worth a shot. The pointers are borrowed from the scene's children, so
// the list serves the current step and is built anew in the next.
std::vector<Person*> enemiesOf(Game& game) {
    std::vector<Person*> out;
    for (engine::Node* child : game.getChildren()) {
        auto* p = dynamic_cast<Person*>(child);
        if (p && p->iKind == kKindEnemy && p->iState != kStateOutOfPlay && !p->bDone && p->fHP > 0) out.push_back(p);
    }
    return out;
}

// The middle of button `tag` of the menu on `panel`, in design points; false when it is not there.
bool buttonOf(engine::Node* panel, int tag, Vec2& at) {
    if (!panel) return false;
    for (engine::Node* child : panel->getChildren()) {
        if (!dynamic_cast<engine::Menu*>(child)) continue;
        if (engine::Node* item = child->getChildByTag(tag)) {
            // Half the content size is the middle in the button's own coordinates; the conversion
            // carries it through the parents to the point a finger must touch.
            const engine::Size size = item->getContentSize();
            at = item->convertToWorldSpace({size.width / 2, size.height / 2});
            return true;
        }
    }
    return false;
}

int gold() { return engine::SettingsStore::getInstance().getIntegerForKey(kKeyMyGold); }

Vec2 centreOf(const Person* p) {
    const Vec2 at = p->getPosition();
    // The height counts from the anchor: at height 80 an anchor of 0 puts the centre 40 above the
    // position, an anchor of 0.5 right on it. The lower bound of 90 keeps the aiming finger above
    // the centres of the skill and gun buttons, at 57 and 45.
    return {at.x, std::clamp(at.y + p->fHeight * (0.5f - p->getAnchorPoint().y), 90.0f, 630.0f)};
}

}  // namespace

// Appends without sorting. As decide() stops at the first entry not yet due, an entry placed
// behind a later one waits for it, so gestures must be planned in the order they are to happen.
void Bot::plan(uint64_t frame, ScriptEvent::Kind kind, Vec2 at) {
    ScriptEvent e;
    e.frame = frame;
    e.kind = kind;
    e.point = at;
    planned_.push_back({frame, e});
}

// Makes one move per step: by = 90 gives 4 moves of 22.5 points, and less than 40 is a single
// move. The sign of by is the direction, positive being up.
void Bot::drag(uint64_t frame, Vec2 from, float by) {
    // Small moves, then one that stays put, so the list does not fly on when let go.
    plan(frame, ScriptEvent::Kind::TouchBegin, from);
    const int moves = std::max(1, static_cast<int>(std::abs(by) / 20));
    Vec2 at = from;
    for (int i = 1; i <= moves; ++i) {
        at = {from.x, from.y + by * static_cast<float>(i) / static_cast<float>(moves)};
        plan(frame + i, ScriptEvent::Kind::TouchMove, at);
    }
    plan(frame + moves + 1, ScriptEvent::Kind::TouchMove, at);
    plan(frame + moves + 2, ScriptEvent::Kind::TouchEnd, at);
    // The finger lifts at moves + 2; the remaining 28 steps let the list come to rest before its
    // rows are measured again.
    busyUntil_ = frame + moves + 30;
}

// Makes at most one gesture and then waits, so the next choice rests on what the screen shows
// after it.
void Bot::playMenus(uint64_t frame, engine::Node& layer) {
    if (frame < busyUntil_ || frame < sceneSince_ + kMenuSettle) return;
    if (dynamic_cast<MainMenuScene*>(&layer)) {
        tap(frame, kStart);
    } else if (dynamic_cast<TypeScene*>(&layer)) {
        tap(frame, kDifficulty[std::clamp(difficulty_, 1, 3) - 1]);
    } else if (auto* select = dynamic_cast<SelectLevelScene*>(&layer)) {
        // Turns one scene at a time until the target's scene is shown, then selects the level,
        // then confirms. Level 16 is scene 2, place 4: column 4 % 3 = 1 and row 4 / 3 = 1, so the
        // tap goes to (480, 157).
        const int target = highestOpenLevel();
        if (select->iCurScene < stageScene(target))
            tap(frame, kSceneRight);
        else if (select->iCurScene > stageScene(target))
            tap(frame, kSceneLeft);
        else if (select->iSelectLevel != target)
            tap(frame, {kLevelX[stageLevel(target) % 3], kLevelY[stageLevel(target) / 3]});
        else
            tap(frame, kOk);
    } else if (auto* guns = dynamic_cast<ShopScene2*>(&layer)) {
        ShopPolicy::Move move;
        if (ShopPolicy::gunShop(*guns, move)) {
            if (move.kind == ShopPolicy::Move::Kind::Drag) {
                drag(frame, move.at, move.dragBy);
            } else {
                tap(frame, move.at);
                ++purchases_;
            }
        } else {
            tap(frame, engine::SettingsStore::getInstance().getIntegerForKey(kKeyTeach) == 0 ? kOk : kItemTab);
        }
    } else if (auto* items = dynamic_cast<ShopScene1*>(&layer)) {
        ShopPolicy::Move move;
        if (ShopPolicy::itemShop(*items, move)) {
            tap(frame, move.at);
            ++purchases_;
        } else {
            tap(frame, kOk);
        }
    }
}

// Taps the arrow once per call and compares again at the next, so a gun several places away takes
// several calls.
void Bot::switchGun(uint64_t frame, Game& game) {
    // A gun dropped by an enemy is in hand for its free trial: switching away would lose it.
    if (game.fDropTimer > 1 && iGunID == game.iDroppedGun) return;
    // Gun 1 is wanted while the gold is at or below the reserve. Above it the highest carried
    // number wins: slots 2, 7 and 5 give 7.
    int want = 1;
    if (gold() > kReviveReserve)
        for (int slot = 0; slot < game.iGunCount; ++slot) want = std::max(want, arrGunID[slot]);
    if (iGunID != want && !game.pBeam) tap(frame, kNextGun);
}

void Bot::decide(uint64_t frame, std::vector<ScriptEvent>& out) {
    engine::Director& d = engine::Director::getInstance();
    engine::Scene* scene = d.getRunningScene();
    if (scene != scene_) {
        scene_ = scene;
        sceneSince_ = frame;
    }
    // From here on nothing new is decided, yet the queue below still runs, so the finger's last
    // lift goes out before the run ends.
    if (endAt_ > 0) {
        if (frame >= endAt_) d.end();
    } else if (scene && !runningBattle() && !scene->getChildren().empty()) {
        playMenus(frame, *scene->getChildren().front());
    } else if (Game* game = runningBattle()) {
        // Steps count from 1, so 0 can stand for a battle not seen yet.
        if (battleStart_ == 0) battleStart_ = frame;
        battleSteps_ = frame - battleStart_;
        if (engine::Scene* s = d.getRunningScene())
            peakNodes_ = std::max(peakNodes_, static_cast<int64_t>(s->countNodes()));
        playBattle(frame, *game);
    }
    // Comes after the decisions so that a touch planned for this frame goes out in the same step.
    while (!planned_.empty() && planned_.front().frame <= frame) {
        out.push_back(planned_.front().event);
        planned_.pop_front();
    }
}

// Lifts the aiming finger now, presses in the next step and releases in the one after. With
// fingerDown_ cleared, playBattle() presses on the field again once busyUntil_ has passed.
void Bot::tap(uint64_t frame, Vec2 at) {
    if (fingerDown_) plan(frame, ScriptEvent::Kind::TouchEnd, kRest);
    fingerDown_ = false;
    plan(frame + 1, ScriptEvent::Kind::TouchBegin, at);
    plan(frame + 2, ScriptEvent::Kind::TouchEnd, at);
    busyUntil_ = frame + 30;
}

// Returns true when the step is used up and playBattle() must go no further. An open trial offer
// does so even if its button is not found, so no aiming happens under it.
bool Bot::answerOffers(uint64_t frame, Game& game) {
    engine::Node* hud = game.pInfoBar;
    if (!hud || frame < busyUntil_) return false;
    Vec2 at;
    // The trial gun's offer: keep it when it leaves the revive money over, else close it.
    if (engine::Node* offer = hud->getChildByTag(InfoBar::kTrialPanelTag)) {
        const int price = engine::SettingsStore::getInstance().getIntegerForKey(kKeyTryCurPrice);
        // An offer of 500 is kept from 1500 gold upwards; at 1499 it is closed.
        const bool keep = gold() >= price + kReviveReserve;
        if (buttonOf(offer, keep ? InfoBar::kTrialBuyTag : InfoBar::kTrialCloseTag, at)) tap(frame, at);
        if (keep) ++trialGunsKept_;
        return true;
    }
    // The timed reward: collected as soon as its button lights up.
    if (engine::Node* menu = hud->getChildByTag(InfoBar::kRewardMenuTag)) {
        auto* reward = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(InfoBar::kRewardButtonTag));
        if (reward && reward->isEnabled() && !bGameEnd) {
            const engine::Size size = reward->getContentSize();
            tap(frame, reward->convertToWorldSpace({size.width / 2, size.height / 2}));
            ++rewards_;
            return true;
        }
    }
    // Lost: revive while the gold pays for it, at most kMaxRevives times a battle.
    if (game.bLost && revives_ < kMaxRevives && gold() >= kRevivePrice &&
        buttonOf(hud->getChildByTag(InfoBar::kEndPanelTag), InfoBar::kReviveTag, at)) {
        tap(frame, at);
        ++revives_;
        return true;
    }
    return false;
}

// The order of the checks matters: offers come first so that a revive can be tapped before the
// loss is recorded, and the busy check keeps a revive still under way from being taken for the
// end.
void Bot::playBattle(uint64_t frame, Game& game) {
    if (answerOffers(frame, game)) return;
    if (frame < busyUntil_) return;
    // The second battle's lesson stops the field until the gun arrow is touched.
    if (engine::SettingsStore::getInstance().getIntegerForKey(kKeyTeach) == 4) {
        tap(frame, kPreviousGun);
        return;
    }
    if (game.bWon || game.bLost) {
        // A win pays its stars half a second (the boss: two and a half) after the last kill.
        if (game.bLost || iStar > 0) {
            result_ = game.bWon ? "win" : "loss";
            endAt_ = frame + 30;
            if (fingerDown_) plan(frame, ScriptEvent::Kind::TouchEnd, kRest);
            fingerDown_ = false;
        }
        return;
    }
    const uint64_t since = frame - battleStart_;
    if (since < kIntroSteps) {
        if (since % 10 == 5) {
            plan(frame, ScriptEvent::Kind::TouchBegin, {600, 400});
            plan(frame + 1, ScriptEvent::Kind::TouchEnd, {600, 400});
        }
        // Step 55 matches the tap above too. The button press stands behind that tap's release in
        // the queue and goes out with it at step 56. The drag ends at step 65, and busyUntil_
        // holds normal play back until 67.
        if (since == kIntroSteps - 5) {
            plan(frame, ScriptEvent::Kind::TouchBegin, kFireball);
            plan(frame + 10, ScriptEvent::Kind::TouchEnd, {480, 420});
            busyUntil_ = frame + 12;
        }
        return;
    }
    const std::vector<Person*> enemies = enemiesOf(game);
    peakEnemies_ = std::max(peakEnemies_, static_cast<int>(enemies.size()));
    // Skills are tried on multiples of 30 and guns 15 steps after a multiple of 60, so the two
    // never meet in one step. When either has planned touches, aiming must be skipped, or its
    // press would land among them.
    if (frame % 30 == 0 && useSkill(frame, game)) return;
    if (frame % 60 == 15) {
        switchGun(frame, game);
        if (frame < busyUntil_) return;
    }
    // The most dangerous enemy: attack weighed by how close it stands to the wall.
    const Person* target = nullptr;
    float best = -1;
    for (const Person* p : enemies) {
        // The added 1 lets enemies without attack still be ranked by distance, and the floor of 30
        // avoids dividing by zero at the wall. Attack 9 at height 300 gives 0.033, attack 4 at
        // height 60 gives 0.083 and is the target.
        const float danger = (p->fAttack + 1) / std::max(p->getPositionY(), 30.0f);
        if (danger > best) best = danger, target = p;
    }
    const Vec2 aim = target ? centreOf(target) : kRest;
    if (!fingerDown_) {
        plan(frame, ScriptEvent::Kind::TouchBegin, aim);
        fingerDown_ = true;
    } else if (frame % kAimEvery == 0) {
        plan(frame, ScriptEvent::Kind::TouchMove, aim);
    }
}

bool Bot::useSkill(uint64_t frame, Game& game) {
    std::vector<Person*> crowd;
    for (Person* p : enemiesOf(game))
        if (p->getPositionY() < kCrowdDistance) crowd.push_back(p);
    if (static_cast<int>(crowd.size()) < kCrowdSize) return false;
    const bool bomb = game.bBomb1Ready, fireball = game.bBomb2Ready, freeze = game.bBomb3Ready;
    if (!bomb && !fireball && !freeze) return false;
    if (fingerDown_) plan(frame, ScriptEvent::Kind::TouchEnd, kRest);
    fingerDown_ = false;
    ++skills_;
    // Bomb and freeze take a tap on their button. The fireball has to be dragged to a place, and
    // is reached when it alone is ready.
    if (bomb || freeze) {
        const Vec2 at = bomb ? kBomb : kFreeze;
        plan(frame + 1, ScriptEvent::Kind::TouchBegin, at);
        plan(frame + 2, ScriptEvent::Kind::TouchEnd, at);
        busyUntil_ = frame + 4;
        return true;
    }
    Vec2 middle;
    // Each centre adds its share of the average: x of 100, 200, 300, 400 and 500 give 300. The
    // size check above rules out a division by zero.
    for (const Person* p : crowd) middle = middle + centreOf(p) * (1.0f / static_cast<float>(crowd.size()));
    plan(frame + 1, ScriptEvent::Kind::TouchBegin, kFireball);
    plan(frame + 6, ScriptEvent::Kind::TouchMove, middle);
    plan(frame + 10, ScriptEvent::Kind::TouchEnd, middle);
    busyUntil_ = frame + 12;
    return true;
}

// The "frames" entry counts from the battle's first step and stands still once the result is set;
// a run without a battle reports 0 and "none".
engine::Value Bot::report() const {
    engine::ValueMap m;
    m["result"] = engine::Value(result_);
    m["frames"] = engine::Value(static_cast<int64_t>(battleSteps_));
    m["peak_enemies"] = engine::Value(static_cast<int64_t>(peakEnemies_));
    m["peak_nodes"] = engine::Value(peakNodes_);
    m["skills"] = engine::Value(static_cast<int64_t>(skills_));
    m["rewards"] = engine::Value(static_cast<int64_t>(rewards_));
    m["shop_taps"] = engine::Value(static_cast<int64_t>(purchases_));
    m["revives"] = engine::Value(static_cast<int64_t>(revives_));
    m["trial_guns_kept"] = engine::Value(static_cast<int64_t>(trialGunsKept_));
    return engine::Value(std::move(m));
}

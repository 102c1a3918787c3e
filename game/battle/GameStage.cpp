// The field of a battle: the bottom bar with the gun arrows and the three bomb slots, the post
// (the wall and the soldier with his gun), and the stage of the level: its background, its
// scenery with the obstacles the shots hit, the paths the enemies walk and the length of its rounds.
#include <box2d/box2d.h>

#include <cstdio>
#include <map>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "battle/Game.h"
#include "battle/StageNumber.h"
#include "battle/StagePaths.h"
#include "battle/Units.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/physics/ShapeCache.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "physics/BattleWorld.h"
#include "ui/Builders.h"

using namespace engine;

// ---- the bottom bar and the post ----------------------------------------------------------------

void Game::buildBottomBar() {
    Sprite* bar = Sprite::createWithSpriteFrameName("bottom_bar.png");
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, 0);
    addChild(bar, kBarZ);

    auto onArrow = [this](Ref* sender) { menuCallback(sender); };
    // Both arrows share one handler, and the tag on the sender is what tells them apart.
    // keyPressed looks the same two items up by kLeftArrowTag and kRightArrowTag under
    // kArrowMenuTag, so the nesting and tags here also keep Q, E and the wheel working.
    addChild(menuAtOrigin({frameButton("bt_left.png", "bt_left.png", {373, 45}, kLeftArrowTag, onArrow),
                           frameButton("bt_right.png", "bt_right.png", {592, 45}, kRightArrowTag, onArrow)}),
             kBarZ, kArrowMenuTag);

    // One row per slot. The first three fields are the addresses of Game's own pointers, so the
    // loop can fill the members it is building.
    struct Slot {
        Sprite** icon;
        Sprite** cover;
        LabelAtlas** count;
        const char* frame;
        Vec2 at;
        int item;
        Vec2 labelAt;
    };
    // clang-format off
    const Slot slots[3] = {{&pBomb1Icon, &pBomb1Cover, &pBomb1Count, "logo_bomb1.png", {164, 57}, 2, {194, 27}},
                           {&pBomb2Icon, &pBomb2Cover, &pBomb2Count, "logo_bomb2.png", {60, 57}, 1, {90, 27}},
                           {&pBomb3Icon, &pBomb3Cover, &pBomb3Count, "logo_bomb3.png", {272, 57}, 3, {302, 27}}};
    // clang-format on
    for (int i = 0; i < 3; ++i) {
        // Slot number, item number and place on the bar differ: i = 0 is slot 1, which holds item
        // 2 and sits in the middle at x 164, while i = 1 is slot 2 with item 1 at the left, x 60.
        // That is why key 1 presses pBomb2Icon and key 2 pBomb1Icon.
        const Slot& s = slots[i];
        *s.icon = Sprite::createWithSpriteFrameName(s.frame);
        (*s.icon)->setAnchorPoint({0.5f, 0.5f});
        (*s.icon)->setPosition(s.at);
        addChild(*s.icon, kBarZ);
        *s.cover = Sprite::createWithSpriteFrameName("logo_bomb0.png");
        (*s.cover)->setAnchorPoint({0.5f, 0.5f});
        (*s.cover)->setPosition(s.at);
        // The bar, icon, cover and label share kBarZ, so nothing but the order of adding them sets
        // which lies on top: keep the cover after the icon and the label last.
        addChild(*s.cover, kBarZ);
        const int charges = store().getIntegerForKey(formatKey(kKeyItemCount, s.item));
        *s.count = LabelAtlas::create(intText(charges), "zi1.png", 22, 34, '.');
        (*s.count)->setAnchorPoint({0.5f, 0.5f});
        (*s.count)->setPosition(s.labelAt);
        addChild(*s.count, kBarZ);
        // An empty slot shows no number at all instead of a 0.
        if (charges == 0) (*s.count)->setVisible(false);
        // setUpSlot counts slots from 1. It comes last so that the slot's icon, cover and label
        // members are already set when its cycle starts.
        setUpSlot(i + 1);
    }
}

void Game::buildPost() {
    Sprite* wall = Sprite::createWithSpriteFrameName("wall.png");
    wall->setAnchorPoint({0, 0});
    // shieldPost lays its glow over the wall with the same frame, anchor and position; move one
    // and the other has to follow.
    wall->setPosition(365, 0);
    addChild(wall, kWallZ);

    Sprite* foot = Sprite::createWithSpriteFrameName("foot.png");
    foot->setAnchorPoint({0, 0});
    foot->setPosition(464, 6);
    addChild(foot, kPlayerZ);

    pBody = Sprite::createWithSpriteFrameName("body.png");
    // The anchor is the point the body turns around, so this off-centre pivot, placed at (476,
    // 22), stays put while the figure rotates.
    pBody->setAnchorPoint({0.15f, 0.67f});
    pBody->setPosition(476, 22);
    pBody->setRotation(-90);
    addChild(pBody, kPlayerZ);

    pGun = Sprite::createWithSpriteFrameName("gun.png");
    pGun->setAnchorPoint({0, 0.5f});
    pGun->setPosition(15, 9);
    // Gun and head are children of the body: their positions are in the body's own space, and they
    // turn with it. The foot is on the layer and keeps still.
    pBody->addChild(pGun, -1);
    pGunIcon = Sprite::createWithSpriteFrameName("logo_gun.png");

    pHead = Sprite::createWithSpriteFrameName("headR_001.png");
    pHead->setAnchorPoint({0.5f, 0.5f});
    pHead->setPosition(15, 30);
    pBody->addChild(pHead, 1);
    // Without the cached animation the head simply stays on its first picture.
    if (Animation* head = AnimationCache::getInstance().animationByName("play_headR"))
        pHead->runAction(RepeatForever::create(Animate::create(head)));

    pGunIcon->setAnchorPoint({0.5f, 0.5f});
    pGunIcon->setPosition(680, 55);
    addChild(pGunIcon, kBarZ);
}

// ---- the stage: scenery, obstacles and paths ----------------------------------------------------

void Game::addNewSpriteWithCoords(const std::string& name, const Vec2& point) {
    b2BodyDef def;
    def.type = b2_staticBody;
    // Box2D works in metres, the layer in points, hence the division.
    def.position.Set(point.x / kPointsPerMetre, point.y / kPointsPerMetre);
    def.angle = 0;
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    def.gravityScale = 1;
    def.userData.pointer = 0;
    // Needs pWorld to exist, and must not run from inside a world step, because Box2D creates no
    // bodies while the world is locked.
    b2Body* body = pWorld->world()->CreateBody(&def);
    ShapeCache::getInstance().addFixturesToBody(body, name);
}

// Fills the targets, the path arrays and the spawn list by appending, so a second call on the same
// Game would double them. A row of kSlots belongs to one level of the scene, and column k names
// the path table that goes into arrPath k + 1, with 0 leaving it empty. Level index 1 reads {5, 2,
// 3, 4, 0}: arrPath1 gets path 5, arrPath2 to arrPath4 get paths 2 to 4, and arrPath5 stays empty.
// The index must lie within 0..5.
void Game::CreateStagePath(int level) {
    const int scene = stageScene(level), l = stageLevel(level);
    for (const GridCell& c : stage_target) arrTargets.push_back(cellString(c.row, c.col));
    // clang-format off
    static const int kSlots[6][5] = {{1, 2, 3, 4, 0}, {5, 2, 3, 4, 0}, {1, 5, 3, 4, 0},
                                     {1, 2, 5, 4, 0}, {1, 2, 3, 5, 0}, {1, 2, 3, 4, 5}};
    // clang-format on
    std::vector<std::string>* arrays[5] = {&arrPath1, &arrPath2, &arrPath3, &arrPath4, &arrPath5};
    for (int k = 0; k < 5; ++k) {
        const int path = kSlots[l][k];
        if (path == 0) continue;
        const PathTable t = stagePath(scene, path);
        for (size_t i = 0; i < t.count; ++i) arrays[k]->push_back(cellString(t.cells[i].row, t.cells[i].col));
    }
    // The list keeps pointers to the member arrays, not copies, so these must live as long as the
    // list is used. The fifth is added just for level index 5, the one row of kSlots with no 0;
    // otherwise spawners would be handed an empty path.
    for (int k = 0; k < 4; ++k) arrSpawnPaths.push_back(arrays[k]);
    if (l == 5) arrSpawnPaths.push_back(&arrPath5);
}

void Game::CreateStage() {
    CreateStagePath(iStage);
    const int scene = stageScene(iStage);
    char background[32];
    std::snprintf(background, sizeof background, "bg_%d.jpg", scene);
    Sprite* bg = Sprite::create(background);
    bg->setAnchorPoint({0, 0});
    bg->setPosition(0, 0);
    addChild(bg, -1);

    // `obstacle` gives the picture a static body as well; `front` matters from scene 5 on, where
    // it lifts the picture over the player.
    struct Piece {
        const char* frame;
        Vec2 at;
        bool obstacle;
        bool front;
    };
    using Pieces = std::vector<Piece>;
    // Stages without an entry, such as 24 or 26, use this empty list. Being a named object of the
    // same type, it lets the loop below bind to either list without copying.
    static const Pieces kNone;
    // clang-format off
    static const std::map<int, Pieces> kDecor = [] {
        // Built once, on the first call, and keyed by the whole stage number, not the level within
        // a scene. Chained assignments give several stages the same pieces.
        std::map<int, Pieces> m;
        m[0] = {{"element0_2.png", {255, 523}, true, false}, {"element0_3.png", {130, 360}, false, false}};
        m[1] = {{"element0_4.png", {531, 294}, false, false}};
        m[2] = m[3] = m[5] = {{"element0_3.png", {130, 360}, false, false}, {"element0_4.png", {531, 294}, false, false}};
        m[4] = {{"element0_1.png", {690, 477}, true, false}, {"element0_3.png", {130, 360}, false, false}};
        m[6] = {{"element1_1.png", {468, 566}, false, false}, {"element1_3.png", {73, 498}, false, false},
                {"element1_2.png", {884, 498}, false, false}};
        m[7] = {{"element1_2.png", {884, 498}, false, false}};
        m[8] = m[9] = m[11] = {{"element1_3.png", {73, 498}, false, false}, {"element1_2.png", {884, 498}, false, false}};
        m[10] = {{"element1_3.png", {73, 498}, false, false}};
        m[12] = {{"element2_2.png", {471, 536}, true, false}, {"element2_3.png", {109, 192}, true, false},
                 {"element2_4.png", {718, 164}, false, false}};
        m[13] = {{"element2_1.png", {440, 263}, false, false}, {"element2_4.png", {718, 164}, false, false}};
        m[14] = m[15] = m[17] = {{"element2_1.png", {440, 263}, false, false}, {"element2_3.png", {109, 192}, true, false},
                                 {"element2_4.png", {718, 164}, false, false}};
        m[16] = {{"element2_1.png", {440, 263}, false, false}, {"element2_3.png", {109, 192}, true, false}};
        m[18] = m[19] = m[22] = m[23] = {{"element3_3.png", {483, 523}, true, false},
                                         {"element3_4.png", {68, 285}, true, false},
                                         {"element3_5.png", {886, 277}, true, false}};
        m[20] = {{"element3_1.png", {141, 492}, true, false}, {"element3_4.png", {68, 285}, true, false},
                 {"element3_5.png", {886, 277}, true, false}};
        m[21] = {{"element3_2.png", {765, 398}, true, false}, {"element3_4.png", {68, 285}, true, false},
                 {"element3_5.png", {886, 277}, true, false}};
        m[25] = {{"element4_1.png", {70, 477}, false, false}};
        m[28] = {{"element4_2.png", {892, 408}, true, false}};
        const Piece left{"element5_1.png", {77, 347}, false, false}, right{"element5_2.png", {880, 349}, false, false};
        m[30] = {left, right, {"element5_51.png", {480, 495}, false, true}};
        m[31] = {left, right, {"element5_3.png", {155, 390}, true, false}, {"element5_52.png", {480, 495}, false, true}};
        m[32] = {left, right, {"element5_5.png", {306, 610}, true, false}, {"element5_53.png", {471, 517}, false, true}};
        m[33] = {left, right, {"element5_54.png", {706, 527}, false, true}};
        m[34] = {left, right, {"element5_4.png", {800, 388}, true, false}, {"element5_55.png", {470, 531}, false, true}};
        m[35] = {left, right};
        return m;
    }();
    // clang-format on
    auto it = kDecor.find(iStage);
    for (const Piece& p : it == kDecor.end() ? kNone : it->second) {
        Sprite* picture = Sprite::createWithSpriteFrameName(p.frame);
        picture->setPosition(p.at);
        // Below scene 5 scenery lies at 0, just over the background at -1. From scene 5 on it goes
        // to 99900, right behind the wall at 99999, or to 100100, in front of the player at
        // 100001.
        const int z = scene < 5 ? 0 : p.front ? kSceneryFrontZ : kSceneryBackZ;
        addChild(picture, z);
        if (p.obstacle) {
            std::string shape = p.frame;
            shape.erase(shape.size() - 4);  // the frame name without ".png"
            // The body takes the picture's position, and its shape is looked up by the bare frame
            // name: "element0_2.png" becomes "element0_2". A new obstacle therefore needs a shape
            // of that name in the ShapeCache.
            addNewSpriteWithCoords(shape, p.at);
        }
    }

    // The first two levels of a scene get shorter rounds: 90 becomes 45 at index 0 and 60 at index
    // 1. The value is changed in place, so it must be set afresh before each battle. Multiplying
    // before dividing matters, since 2 / 3 alone is 0 in integers.
    if (stageLevel(iStage) == 0)
        iRoundTime = iRoundTime / 2;
    else if (stageLevel(iStage) == 1)
        iRoundTime = iRoundTime * 2 / 3;
}

/*
 * Draws the loading picture and, one step per tick, fills the animation cache from kAnimationRows
 * before handing over to the battle. init builds the picture and an empty bar and starts the tick;
 * laterflush_loading calls LoadRes and then sizes the bar from iLoadStep, the counter all three
 * share. The tick finds the bar again through its tags, so no pointers to it are kept.
 */
#include "battle/Loading.h"

#include <cstdio>
#include <cstdlib>

#include "battle/AnimationTable.h"
#include "battle/Game.h"
#include "bridge/MorvaneIns.h"
#include "engine/base/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

engine::Scene* Loading::scene() { return Scene::wrappingCreated<Loading>(); }

Loading* Loading::create() { return createWithInit(new Loading()); }

bool Loading::init() {
    if (!Layer::init()) return false;
    iLoadStep = 0;
    const Size win = Director::getInstance().getWinSize();

    char name[32];
    // lrand48 is never negative, so the picture number runs from 1 to 5.
    std::snprintf(name, sizeof name, "load_a%ld.png", lrand48() % 5 + 1);
    Sprite* picture = Sprite::createWithSpriteFrameName(name);
    picture->setPosition(win.width / 2, win.height / 2);
    addChild(picture, 0);

    Sprite* frame = Sprite::createWithSpriteFrameName("jindu_tiao.png");
    frame->setAnchorPoint({0, 0});
    frame->setPosition(300, 160);
    addChild(frame, 0, kFrameTag);

    Sprite* bar = Sprite::create("jindu_bar.png", {0, 0, 0, 30});
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, 0);
    frame->addChild(bar, 200, kBarTag);

    schedule([this](float dt) { laterflush_loading(dt); }, "laterflush_loading", 1.0f / 60.0f);
    return true;
}

void Loading::laterflush_loading(float) {
    // LoadRes counts up before the bar and the end test read iLoadStep. The first call finds 0 and
    // registers nothing; the 62nd registers row 61 and leaves 62.
    LoadRes();
    // Multiplying before dividing keeps the bar's steps even: at step 31, 31 * 362 / 61 gives 183
    // points, while 362 / 61 alone would be cut to 5.
    if (Node* frame = getChildByTag(kFrameTag))
        if (auto* bar = dynamic_cast<Sprite*>(frame->getChildByTag(kBarTag)))
            bar->setTextureRect({0, 0, static_cast<float>(iLoadStep * 362 / 61), 30});
    if (iLoadStep == 62) {
        unschedule("laterflush_loading");
        Director::getInstance().replaceScene(Game::scene());
        MorvaneIns::CloseBannerAd();
    }
}

void Loading::LoadRes() {
    if (iLoadStep >= 1 && iLoadStep <= 61) {
        const AnimationRow& row = kAnimationRows[iLoadStep - 1];
        Animation* animation = nullptr;
        if (iLoadStep == kIceRow) {
            // The ice is a whole image file, not a frame of a sheet.
            animation = Animation::create();
            animation->setDelayPerUnit(row.delay);
            char file[64];
            std::snprintf(file, sizeof file, row.pattern, 1);
            if (Texture2D* tex = TextureCache::getInstance().addImage(file))
                animation->addSpriteFrame(SpriteFrame::create(tex, Rect({0, 0}, tex->getContentSize())));
        } else {
            // A frame missing from the art is skipped (and logged): loading goes on.
            animation = Animation::createWithFramePattern(row.pattern, row.frames, row.delay);
        }
        // The animation is registered even when the ice image did not load; it then has no frames.
        AnimationCache::getInstance().addAnimation(animation, row.name);
    }
    ++iLoadStep;
}

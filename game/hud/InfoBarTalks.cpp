// The story talks, the enemy introduction cards and the gun-switch step of the tutorial.
#include <cstdio>
#include <vector>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "battle/StageNumber.h"
#include "bridge/EncodeUtil.h"
#include "engine/actions/FadeTo.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "hud/InfoBar.h"
#include "hud/TutorialShade.h"
#include "ui/Effect.h"

using namespace engine;

// Holds the battle until delEvent finds kTalkTag and resumes it. The text is chosen by
// stageScene(iStage), so stages with the same scene number share one talk.
void InfoBar::ShowEvent(Ref*) {
    Director::getInstance().pause();
    const Size win = Director::getInstance().getWinSize();
    Sprite* box = Sprite::createWithSpriteFrameName("talk_kuang.png");
    box->setAnchorPoint({0.5f, 0});
    box->setPosition(win.width / 2, 0);
    addChild(box, 0, kTalkTag);
    char key[32];
    std::snprintf(key, sizeof key, "EventTalk%d", stageScene(iStage));
    Label* text = Label::create(EncodeUtil::strToUTF8(key), "MarkerFelt-Thin", 24, {420, 160}, TextAlignment::Left);
    text->setColor({0, 0, 0});
    text->setAnchorPoint({0, 1});
    text->setPosition(250, 100);
    box->addChild(text);
}

void InfoBar::delEvent(Ref*) {
    // Resumes only what the talk paused: the first touch may come while the pause panel or an
    // offer holds the battle.
    if (!getChildByTag(kTalkTag)) return;
    // With the box gone a second call returns above, so one talk causes one resume.
    removeChildByTag(kTalkTag, true);
    Director::getInstance().resume();
}

void InfoBar::ShowIntroduce(Ref*) {
    // A card shown again (the battle's first touch asks for it) takes the place of the one there.
    hideIntroduce();
    const Size win = Director::getInstance().getWinSize();
    char frame[32];
    std::snprintf(frame, sizeof frame, "Introduce%d.png", iIntroduce);
    Effect* card = Effect::createWithSpriteFrameName(frame);
    card->setAnchorPoint({0.5f, 0.5f});
    // The card has no tag: hideIntroduce knows it by kZCard and the Effect type together.
    addChild(card, kZCard);
    card->setPosition(win.width / 2, win.height / 2);
    card->playThenRemove({FadeTo::create(3.0f, 0)});
    // Comes after addChild, because the lanes drop a notice whose nodes have no parent. They set
    // the final height, and when no line is free they hide and pause the card, so its three-second
    // fade waits until it is shown.
    lanes_.show({card}, win.height / 2, kCardHalfHeight, kCardHalfHeight);
}

void InfoBar::hideIntroduce() {
    // lanes_ is not told of the removal: its next tick sees that the card has no parent and frees
    // the band.
    std::vector<Node*> cards;
    for (Node* child : getChildren())
        if (child->getZOrder() == kZCard && dynamic_cast<Effect*>(child)) cards.push_back(child);
    for (Node* card : cards) card->removeFromParent();
}

void InfoBar::ShowTeach() {
    // The stored value is only read here, so the step shows again on a later call while it stays
    // 4.
    if (store().getIntegerForKey(kKeyTeach) != 4) return;
    Director::getInstance().pause();
    removeChildByTag(kTeachHandTag, true);
    Sprite* hand = Sprite::create("shouzhi.png");
    hand->setPosition(393, 105);
    addChild(hand, kZTeach, kTeachHandTag);
    Sprite* caption = Sprite::createWithSpriteFrameName("teach_17.png");
    caption->setPosition(503, 125);
    addChild(caption, kZTeach, kTeachCaptionTag);
    onSetSprite("bt_left.png", {373, 45});
}

void InfoBar::onSetSprite(const std::string& frame, const Vec2& point) { drawTutorialShade(this, frame, point); }

void InfoBar::TeachEnd(Ref*) {
    Director::getInstance().resume();
    // The shade is among them because ShowTeach draws it through onSetSprite, under
    // kTutorialShadeTag.
    for (int tag : {kTeachHandTag, kTeachCaptionTag, kTutorialShadeTag}) removeChildByTag(tag, true);
}

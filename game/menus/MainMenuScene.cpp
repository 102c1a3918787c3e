/*
 * Builds the main menu in its constructor and from then on runs on callbacks. The buttons share
 * one handler, which tells them apart by tag and changes the scene, opens a panel, flips the sound
 * or asks about leaving. While a panel is up the main menu is disabled, so openPanel and
 * closePanel have to stay a pair. The question about leaving ends nothing by itself; exitGame does
 * that once the kNoteExitGame notification arrives. bYinYue carries the sound state between the
 * settings store, the volumes and the music button's picture.
 */
#include "menus/MainMenuScene.h"

#include <string>

#include "app/GameGlobals.h"
#include "app/Notifications.h"
#include "bridge/DialogBridge.h"
#include "bridge/EncodeUtil.h"
#include "bridge/MorvaneIns.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/NativeDialog.h"
#include "engine/platform/PlatformCapabilities.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemSprite.h"
#include "menus/TypeScene.h"
#include "ui/Builders.h"
#include "ui/MessagePlate.h"

using namespace engine;

namespace {

// Both music and sound effects follow the one switch.
void setVolumes(float volume) {
    auto& audio = AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(volume);
    audio.setEffectsVolume(volume);
}

}  // namespace

engine::Scene* MainMenuScene::scene() { return Scene::wrapping<MainMenuScene>(); }

MainMenuScene::MainMenuScene() {
    Layer::init();
    // The observer captures a bare this, so the destructor has to unregister it; otherwise a later
    // notification would call into a destroyed menu.
    NotificationCenter::getInstance().addObserver(
        this, [this](Ref* sender) { exitGame(sender); }, kNoteExitGame);
    auto& settings = SettingsStore::getInstance();
    // Both switches are read before any button is built: bYinYue picks the music button's pictures
    // and the volume, and bMoreGame decides whether the second button is visible.
    bYinYue = settings.getBoolForKey(kKeyMusicOpen);
    bMoreGame = settings.getBoolForKey(kKeyMoreGameOpen);

    auto& audio = AudioEngine::getInstance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("music/mu_menu.mp3", true);

    Sprite* background = Sprite::create(DialogBridge::getImageNameEN("mainBg.jpg"));
    background->setPosition(480, 320);
    addChild(background, 0);

    auto handler = [this](Ref* sender) { callBackFromMenu(sender); };
    MenuItemSprite* start = frameButton("startGame.png", "startGame1.png", {850, 153}, kStartTag, handler);
    MenuItemSprite* more = frameButton("moreGame.png", "moreGame1.png", {850, 59}, kMoreGameTag, handler);
    more->setVisible(bMoreGame);
    MenuItemSprite* help = frameButton("help.png", "help1.png", {49, 49}, kHelpTag, handler);
    MenuItemSprite* music = bYinYue ? frameButton("musicopen.png", "musicopen1.png", {49, 138}, kMusicTag, handler)
                                    : frameButton("musicclose.png", "musicclose1.png", {49, 138}, kMusicTag, handler);
    // With the switch off the track still plays, at volume 0, which is why toggleMusic can bring
    // it back by volume alone.
    setVolumes(bYinYue ? 1.0f : 0.0f);
    MenuItemSprite* about = frameButton("about.png", "about1.png", {138, 49}, kAboutTag, handler);
    MenuItemSprite* exit = frameButton("exit.png", "exit1.png", {49, 589}, kExitTag, handler);
    // In a page there is nothing to exit to: the tab is the player's to close.
    exit->setVisible(PlatformCapabilities::canExit());
    // Built without frameButton, so the position and tag that frameButton takes as arguments are
    // set by hand. callBackFromMenu recognises the button by that tag.
    MenuItemImage* rate = MenuItemImage::create("rate.png", "rate1.png", handler);
    rate->setAnchorPoint({0.5f, 0.5f});
    rate->setPosition(138, 138);
    rate->setTag(kRateTag);

    Menu* menu = Menu::create({start, more, help, music, about, exit, rate});
    // Anchor and position at the origin make the button positions plain layer coordinates. The tag
    // given to addChild is how openPanel and closePanel find this menu again.
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    addChild(menu, 0, kMenuTag);
    setKeyboardEnabled(true);
}

MainMenuScene::~MainMenuScene() {
    // When start is pressed, the TypeScene is constructed before replaceScene is even called, so
    // this stop comes after its constructor. Music begun directly in that constructor would be
    // silenced here; TypeScene starts it from a timer instead.
    AudioEngine::getInstance().stopBackgroundMusic();
    // The menu's own pictures go; sheet frames keep their textures alive through the frames.
    TextureCache::getInstance().removeAllTextures();
    NotificationCenter::getInstance().removeAllObservers(this);
}

void MainMenuScene::callBackFromMenu(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    // A sender that is not a Node has no tag to go by, so the press is ignored.
    if (!item) return;
    const Size win = Director::getInstance().getWinSize();
    const Vec2 centre{win.width / 2, win.height / 2};
    switch (item->getTag()) {
        case kStartTag:
            Director::getInstance().replaceScene(TypeScene::scene());
            break;
        case kMoreGameTag:
            // The call is made whatever the platform; showNotHere then returns at once where there
            // is a Java side, so the plate appears only where there is none.
            MorvaneIns::ShowFullAds("gamemore");
            showNotHere();
            break;
        case kHelpTag: {
            Sprite* panel = Sprite::createWithSpriteFrameName("help_bg.png");
            panel->setPosition(centre);
            // The close position is in the panel's own coordinates, not the window's, because
            // openPanel adds the button's menu to the panel.
            openPanel(panel, kHelpPanelTag, {659, 415}, &MainMenuScene::callBackFromHelp);
            break;
        }
        case kMusicTag:
            toggleMusic(sender);
            break;
        case kAboutTag: {
            Sprite* panel = Sprite::create(DialogBridge::getImageNameEN("about_bg.png"));
            panel->setPosition(centre);
            openPanel(panel, kAboutPanelTag, {662, 419}, &MainMenuScene::callBackFromAbout);
            break;
        }
        case kExitTag:
            askToExit();
            break;
        case kRateTag:
            MorvaneIns::ShowFullAds("gamescore");
            showNotHere();
            break;
        default:
            break;
    }
}

// Only opens the question and returns; the game goes on running until exitGame is notified. The
// platform check is repeated here so that no caller can raise the question where the answer could
// not be carried out.
void MainMenuScene::askToExit() {
    if (!PlatformCapabilities::canExit()) return;
    DialogID = 1;
    const std::string title = EncodeUtil::strToUTF8("Back");
    const std::string message = EncodeUtil::strToUTF8("Areyousureexitgame");
    DialogBridge::showDialog(title.c_str(), message.c_str());
    MorvaneIns::ShowFullAds("gameexit");
}

void MainMenuScene::showNotHere() {
    // The phone's Java part shows advertisements, the store and other games; elsewhere the
    // player is told, instead of a button that does nothing.
    if (PlatformCapabilities::hasJavaSide()) return;
    // An earlier plate goes first, so repeated presses replace the plate instead of stacking
    // several under one tag.
    removeChildByTag(kNotHereTag, true);
    const Size win = Director::getInstance().getWinSize();
    // The tag lets the next press and Esc find the plate; it is set only if a plate was returned.
    if (Node* plate = showMessagePlate(this, EncodeUtil::strToUTF8("NotHere"), {255, 255, 0},
                                       {win.width / 2, win.height - 150}, kNotHereZ, 1.5f))
        plate->setTag(kNotHereTag);
}

// Undoes one thing per press, in a fixed order. With the about panel open, the first Esc closes it
// and returns true, and only a second one can reach askToExit.
bool MainMenuScene::keyEscapeClicked() {
    if (getChildByTag(kHelpPanelTag)) {
        closePanel(kHelpPanelTag);
        return true;
    }
    if (getChildByTag(kAboutPanelTag)) {
        closePanel(kAboutPanelTag);
        return true;
    }
    // Tested before askToExit, so that Esc answers an open question with no instead of asking it
    // again.
    if (NativeDialog::isOpen()) {
        NativeDialog::answer(false);
        return true;
    }
    if (getChildByTag(kNotHereTag)) {
        removeChildByTag(kNotHereTag, true);
        return true;
    }
    // Where the game cannot close itself (the page), the escape leaves through the platform.
    if (!PlatformCapabilities::canExit()) return false;
    askToExit();
    return true;
}

// The close button lives in a small menu of its own inside the panel, so it still works while the
// main menu is disabled and disappears together with the panel. onClose is called on this scene
// and is expected to end in closePanel with the same tag.
void MainMenuScene::openPanel(Node* panel, int tag, const Vec2& closeAt, void (MainMenuScene::*onClose)(Ref*)) {
    addChild(panel, 1, tag);
    auto* close = MenuItemSprite::create(Sprite::createWithSpriteFrameName("shop_exit.png"),
                                         Sprite::createWithSpriteFrameName("shop_exit.png"),
                                         [this, onClose](Ref* sender) { (this->*onClose)(sender); });
    // Anchored at its top right corner, so closeAt is where that corner goes.
    close->setAnchorPoint({1, 1});
    close->setPosition(closeAt);
    close->setTag(kCloseTag);
    Menu* menu = Menu::create({close});
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    panel->addChild(menu);
    // Without this the buttons beneath could still be pressed and add a second panel under the
    // same tag.
    if (auto* main = dynamic_cast<Menu*>(getChildByTag(kMenuTag))) main->setEnabled(false);
}

void MainMenuScene::closePanel(int tag) {
    removeChildByTag(tag, true);
    if (auto* main = dynamic_cast<Menu*>(getChildByTag(kMenuTag))) main->setEnabled(true);
}

void MainMenuScene::callBackFromHelp(Ref*) { closePanel(kHelpPanelTag); }

void MainMenuScene::callBackFromAbout(Ref*) { closePanel(kAboutPanelTag); }

// Works from bYinYue, not from the picture shown: if it is true, on becomes false, the volumes go
// to 0, the button gets the musicclose pair and false is stored. A sender of another type skips
// only the pictures.
void MainMenuScene::toggleMusic(Ref* sender) {
    auto* button = dynamic_cast<MenuItemSprite*>(sender);
    const bool on = !bYinYue;
    setVolumes(on ? 1.0f : 0.0f);
    if (button) {
        button->setNormalImage(Sprite::createWithSpriteFrameName(on ? "musicopen.png" : "musicclose.png"));
        button->setSelectedImage(Sprite::createWithSpriteFrameName(on ? "musicopen1.png" : "musicclose1.png"));
    }
    bYinYue = on;
    // The constructor reads this key, so the next main menu opens with the same picture and
    // volume.
    SettingsStore::getInstance().setBoolForKey(kKeyMusicOpen, on);
}

void MainMenuScene::exitGame(Ref*) { Director::getInstance().end(); }

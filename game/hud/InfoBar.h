// The battle's heads-up display, the layer above the battle layer: health bar and portrait,
// level number, round progress, gold counter with its coin flash, pause button, the timed gold
// reward, the kill-burst counter; the pause panel and the in-battle offers (the trial gun and
// the revive); the win and fail screens with the button handler they share; the story talks,
// the enemy introduction cards and the gun-switch step of the tutorial.
//
// One class, several files in hud/: every section below names the file that implements it.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "hud/NoticeLanes.h"

namespace engine {
class Ref;
class Sprite;
}  // namespace engine

class InfoBar : public engine::Layer {
public:
    // ---- tags and z-orders --------------------------------------------------------------------
    // The HUD's own children.
    static constexpr int kBurstCountTag = 100;   // the kill-burst number
    static constexpr int kBurstTitleTag = 101;   // the "combo" title beside it
    static constexpr int kBurstBubbleTag = 102;  // the words bubble of the last bonus burst
    static constexpr int kBurstBannerTag = 103;  // its "Got N gold!" banner
    static constexpr int kGoldTag = 111;         // the gold counter
    static constexpr int kPausePanelTag = 600;
    static constexpr int kTrialPanelTag = 604;  // the offer of the dropped gun
    static constexpr int kEndPanelTag = 700;    // the win or the fail screen
    static constexpr int kTalkTag = 1000;       // the story talk box
    // The timed reward: a menu with one button that carries the countdown.
    static constexpr int kRewardMenuTag = 333, kRewardButtonTag = 1, kCountdownTag = 11;
    // The round progress: a frame with its fill and its marker.
    static constexpr int kProgressTag = 900, kProgressFillTag = 901, kProgressMarkerTag = 902;
    // The boss's health bar under the round progress: its trough, fill and the boss's name.
    static constexpr int kBossBarTag = 903, kBossBarFillTag = 904, kBossNameTag = 905;
    // The win screen's turning halo, on the end panel.
    static constexpr int kHaloTag = 701;
    // The gun-switch step of the tutorial: the pointing hand and its caption.
    static constexpr int kTeachHandTag = 6000, kTeachCaptionTag = 6001;
    // The buttons of the pause panel and the end screens, all answered by Enter_menu.
    static constexpr int kMainMenuTag = 1;     // pause: back to the main menu
    static constexpr int kRestartTag = 2;      // win, fail: the level again
    static constexpr int kResumeTag = 4;       // pause: back to the battle
    static constexpr int kSelectLevelTag = 5;  // win, fail: the level list, on the next level once open
    static constexpr int kReviveTag = 10;      // fail: a revive for 1000 gold
    // The trial offer's buttons, answered by Enter_menu4.
    static constexpr int kTrialBuyTag = 1, kTrialCloseTag = 2;
    // Depths on this layer. The hit flash stays under everything the HUD shows; in a battle it
    // moves onto the battle layer, under its bottom bar (see drawHitFlashOn).
    static constexpr int kZHitFlash = -1;
    static constexpr int kZLevel = 1;    // the level number
    static constexpr int kZBubble = 1;   // the burst's words bubble
    static constexpr int kZBanner = 10;  // the burst's gold banner
    static constexpr int kZCard = 200;
    static constexpr int kZEndPanel = 201;
    static constexpr int kZPanel = 1000;   // the pause panel and the trial offer
    static constexpr int kZPlate = 1001;   // message plates, above the panels
    static constexpr int kZTeach = 10000;  // the gun-switch step's hand and caption

    // ---- construction, observers and layout: hud/InfoBar.cpp --------------------------------
    static InfoBar* create();
    bool init() override;
    ~InfoBar() override;

    // ---- bar and counters, the timed reward: hud/InfoBarCounters.cpp ----------------------
    void UpDataGold(engine::Ref* sender);
    void UpDataBlood(engine::Ref* sender);
    // Moves the hit flash onto `field` at depth `z`, so that it reddens the field but no bar,
    // button or counter of the HUD or of the field's own bottom bar.
    void drawHitFlashOn(engine::Node* field, int z);
    // The flash restarts at most this often: a crowd at the wall keeps it fading, not full red.
    static constexpr float kHitFlashRestartSeconds = 0.4f;
    void UpDataJinDu(engine::Ref* sender);
    void ShowHit(int count);
    // The boss's bar across the top, shown full at first and then at `fraction` of its health;
    // HideBossBar takes it away (the boss is dead or the battle is over).
    void ShowBossBar(float fraction);
    void HideBossBar();
    // Number of decimal digits of n (0 for 0).
    static int countNum(int n);
    // The one-second tick: the reward countdown.
    void step(float dt);
    void Enter_reward(engine::Ref* sender);

    // ---- pause and the trial offer: hud/InfoBarPause.cpp ----------------------------------
    void Enter_stop(engine::Ref* sender);
    void StopCallBack();
    void Enter_stop4(engine::Ref* sender);
    void Enter_menu4(engine::Ref* sender);

    // ---- a keyboard's Esc and P: hud/InfoBarKeys.cpp ---------------------------------------
    // Esc opens the pause panel, or resumes from it, or declines the trial offer; the battle
    // takes every escape (in the page an escape let through would leave the game).
    bool keyEscapeClicked() override;
    // P pauses and resumes as Esc does.
    bool keyPressed(char key) override;

    // ---- win and fail screens, the revive, their buttons: hud/InfoBarEndScreens.cpp -------
    void ShowWin(int stars);
    void ShowScore(int, int, int stars);
    void Enter_star();
    // The win screen's line for the first victory's gift, when it is paid.
    void ShowFirstWinBonus(int gold);
    static constexpr int kFirstWinBonusTag = 702;  // that line, on the end panel
    void ShowFail();
    void ShowFailScore();
    // The buttons of the pause panel and of both end screens, told apart by their tags above.
    void Enter_menu(engine::Ref* sender);
    // Whether the win or the fail screen shows.
    bool endScreenShows() const { return getChildByTag(kEndPanelTag) != nullptr; }

    // ---- story talks, introduction cards, gun-switch tutorial: hud/InfoBarTalks.cpp -------
    void ShowIntroduce(engine::Ref* sender);
    void ShowEvent(engine::Ref* sender);
    void delEvent(engine::Ref* sender);
    void TeachEnd(engine::Ref* sender);
    // The gun-switch step of the tutorial (when "Teach" is 4).
    void ShowTeach();
    // The tutorial shade with a window shaped like `frame` at `point`.
    void onSetSprite(const std::string& frame, const engine::Vec2& point);
    // Takes the round's introduction cards off the screen (the battle's tutorial pictures show
    // where the cards stand).
    void hideIntroduce();

    // ---- members ----------------------------------------------------------------------------
    // The health-bar fill (not owned).
    engine::Sprite* pBloodFill = nullptr;
    // The red hit flash, one overlay that every hit restarts (not owned).
    engine::Sprite* pHitFlash = nullptr;

    // The lanes of the notices at the screen's centre, on this layer and on the battle layer.
    NoticeLanes& centreLanes() { return lanes_; }
    // A message plate at the centre, in the first free lane, above the panels.
    void showCentrePlate(const std::string& text, const engine::Color3B& color, float lifetime);
    // Half the height of a message plate and of a round card; where the burst banner's words and
    // number stand over its line (its picture, scaled twice, is clear below and above them).
    static constexpr float kPlateHalfHeight = 39, kCardHalfHeight = 70;
    static constexpr float kBannerFrom = 54, kBannerTo = 180;

    // The reward countdown's size: "00:00:00" fits the plate under the gift.
    static constexpr float kCountdownFontSize = 17;

private:
    InfoBar() = default;
    // hud/InfoBarEndScreens.cpp: takes the message plates, the burst's bubble and banner and the
    // hit flash off the screen as an end screen, the pause panel or the trial gun's offer opens,
    // so that none stands still over it while the battle waits.
    void clearNotices();
    NoticeLanes lanes_;
    // hud/InfoBarCounters.cpp: the countdown's text, or the open button once it reaches zero.
    void updateCountdown();
};

// The battle's heads-up display, the layer above the battle layer: health bar and portrait,
// level number, round progress, gold counter with its coin flash, pause button, the timed gold
// reward, the kill-burst counter; the pause panel and the in-battle offers (the trial gun and
// the revive); the win and fail screens with the button handler they share.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Ref;
class Sprite;
}  // namespace engine

class InfoBar : public engine::Layer {
public:
    static InfoBar* create();
    bool init() override;
    ~InfoBar() override;

    // ---- bar and counters -----------------------------------------------------------------
    void UpDataGold(engine::Ref* sender);
    void UpDataBlood(engine::Ref* sender);
    void UpDataJinDu(engine::Ref* sender);
    void ShowHit(int count);
    // Number of decimal digits of n (0 for 0).
    static int countNum(int n);
    // The one-second tick: the reward countdown.
    void step(float dt);
    void Enter_reward(engine::Ref* sender);

    // ---- pause and offers -----------------------------------------------------------------
    void Enter_stop(engine::Ref* sender);
    void StopCallBack();
    void Enter_stop4(engine::Ref* sender);
    void Enter_menu4(engine::Ref* sender);

    // ---- end screens ----------------------------------------------------------------------
    void ShowWin(int stars);
    void ShowScore(int, int, int stars);
    void Enter_star();
    void ShowFail();
    void ShowFailScore();
    void Enter_menu(engine::Ref* sender);

    // ---- story talks, introductions and tutorial (observers) ------------------------------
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

    // The health-bar fill (not owned).
    engine::Sprite* pBloodFill = nullptr;
    // The red hit flash, one overlay that every hit restarts (not owned).
    engine::Sprite* pHitFlash = nullptr;

    // Depths on this layer: the hit flash stays under the round cards and the end screens.
    static constexpr int kZHitFlash = 150;
    static constexpr int kZCard = 200;
    static constexpr int kZPlate = 1001;  // message plates, above the panels
    // The reward countdown's size: "00:00:00" fits the plate under the gift.
    static constexpr float kCountdownFontSize = 17;

private:
    InfoBar() = default;
    void updateCountdown();
};

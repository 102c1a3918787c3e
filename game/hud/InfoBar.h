// The battle's heads-up display, the layer above the battle layer. It fills the timed-reward
// tables when it is built and shows the end screens: the win screen with its star landing, the
// fail screen, and the one button handler they share.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Ref;
}

class InfoBar : public engine::Layer {
public:
    static InfoBar* create();
    bool init() override;
    ~InfoBar() override;

    // A burst of kills during one firing touch (the burst counter).
    void ShowHit(int count);
    int lastHitCount() const { return iLastHit; }

    // ---- end screens ----------------------------------------------------------------------
    void ShowWin(int stars);
    void ShowScore(int, int, int stars);
    void Enter_star();
    void ShowFail();
    void ShowFailScore();
    void Enter_menu(engine::Ref* sender);

private:
    InfoBar() = default;
    int iLastHit = 0;
};

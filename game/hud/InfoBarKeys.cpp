// A keyboard's keys on the HUD: Esc (and P) pause the battle and resume it, as the pause button
// and the panel's resume button do; Esc on the trial offer declines it, as its close button does.
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "hud/InfoBar.h"

using namespace engine;

namespace {

// The button with `tag` in a panel's menu.
MenuItem* panelButton(Node* panel, int tag) {
    if (!panel) return nullptr;
    for (Node* child : panel->getChildren())
        if (auto* button = dynamic_cast<MenuItem*>(child->getChildByTag(tag))) return button;
    return nullptr;
}

}  // namespace

bool InfoBar::keyEscapeClicked() {
    if (Node* offer = getChildByTag(kTrialPanelTag)) {
        if (MenuItem* close = panelButton(offer, kTrialCloseTag)) Enter_menu4(close);
    } else if (Node* pause = getChildByTag(kPausePanelTag)) {
        // Still fading in: the panel opens as asked, a second press then resumes.
        if (Director::getInstance().isPaused())
            if (MenuItem* resume = panelButton(pause, kResumeTag)) Enter_menu(resume);
    } else {
        // Enter_stop does nothing while a talk, the tutorial or an end screen holds the battle.
        Enter_stop(this);
    }
    return true;
}

bool InfoBar::keyPressed(char key) {
    if (key != 'p') return false;
    if (!getChildByTag(kTrialPanelTag)) keyEscapeClicked();
    return true;
}

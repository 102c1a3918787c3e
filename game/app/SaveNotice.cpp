#include "app/SaveNotice.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/Label.h"

using namespace engine;

namespace SaveNotice {

namespace {
// Above every layer a scene adds, message plates and panels included.
constexpr int kZ = 100000;
const char kTarget = 0;  // the scheduler's key for the watcher
}  // namespace

std::string textFor(const std::string& problem) { return "Progress could not be saved: " + problem; }

void update() {
    Scene* scene = Director::getInstance().getRunningScene();
    if (!scene) return;
    const std::string problem = SettingsStore::getInstance().saveProblem();
    auto* shown = dynamic_cast<Label*>(scene->getChildByTag(kTag));
    if (problem.empty()) {
        if (shown) scene->removeChild(shown, true);
        return;
    }
    const std::string text = textFor(problem);
    if (shown && shown->getString() == text) return;
    if (shown) scene->removeChild(shown, true);
    const Size win = Director::getInstance().getWinSize();
    Label* label = Label::create(text, "MarkerFelt-Thin", 26);
    label->setColor({255, 80, 64});
    label->setAnchorPoint({0.5f, 1.f});
    label->setPosition(win.width / 2, win.height - 6);
    scene->addChild(label, kZ, kTag);
}

void start() {
    Director::getInstance().getUiScheduler().schedule([](float) { update(); }, &kTarget, "saveNotice", 0,
                                                      Scheduler::REPEAT_FOREVER, 0, false);
}

}  // namespace SaveNotice

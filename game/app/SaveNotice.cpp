#include "app/SaveNotice.h"

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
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
    Node* shown = scene->getChildByTag(kTag);
    if (problem.empty()) {
        if (shown) scene->removeChild(shown, true);
        return;
    }
    const std::string text = textFor(problem);
    auto* shownLabel =
        shown && !shown->getChildren().empty() ? dynamic_cast<Label*>(shown->getChildren().front()) : nullptr;
    if (shownLabel && shownLabel->getString() == text) return;
    if (shown) scene->removeChild(shown, true);
    // A dark band under the line, so it reads over every screen's picture, just below the
    // battle's health and wave bars and the menus' corner buttons.
    const Size win = Director::getInstance().getWinSize();
    Label* label = Label::create(text, "MarkerFelt-Thin", 22);
    label->setColor({255, 96, 80});
    const Size size = label->getContentSize();
    auto* band = LayerColor::create({0, 0, 0, 180}, size.width + 24, size.height + 8);
    band->setPosition((win.width - band->getContentSize().width) / 2, win.height - band->getContentSize().height - 92);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(band->getContentSize().width / 2, band->getContentSize().height / 2);
    band->addChild(label);
    scene->addChild(band, kZ, kTag);
}

void start() {
    Director::getInstance().getUiScheduler().schedule([](float) { update(); }, &kTarget, "saveNotice", 0,
                                                      Scheduler::REPEAT_FOREVER, 0, false);
}

}  // namespace SaveNotice

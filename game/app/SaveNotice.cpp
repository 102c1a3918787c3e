#include "app/SaveNotice.h"

#include "bridge/EncodeUtil.h"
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

// The reasons the settings store gives, word for word, and the text-table key of each; a reason
// not listed (a system error's own words) reads as the file that cannot be written.
struct Reason {
    const char* store;
    const char* key;
};
constexpr Reason kReasons[] = {
    {"the disk is full", "SaveDiskFull"},
    {"the folder is read-only", "SaveFolderReadOnly"},
    {"the settings file is read-only", "SaveFileReadOnly"},
    {"settings.sqlite is a folder", "SaveFileIsFolder"},
    {"settings.sqlite is not a file", "SaveNotAFile"},
    {"the settings come from a newer version of the game", "SaveNewerVersion"},
};
}  // namespace

std::string textFor(const std::string& problem) {
    const char* key = "SaveOther";
    for (const Reason& r : kReasons)
        if (problem == r.store) key = r.key;
    return EncodeUtil::strToUTF8("SaveFailed") + EncodeUtil::strToUTF8(key);
}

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

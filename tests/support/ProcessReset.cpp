#include "ProcessReset.h"

#include "app/GameGlobals.h"
#include "bridge/EncodeUtil.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/storage/SettingsStore.h"

namespace support {

void resetProcess(unsigned parts) {
    if (parts & kScenes) {
        // The scenes go first: a layer leaving may still post or stop observing as it exits.
        engine::Director::getInstance().reset();
        engine::NotificationCenter::getInstance().clear();
    }
    if (parts & kSettings) engine::SettingsStore::getInstance().resetForTests();
    if (parts & kGlobals) resetGameGlobals();
    if (parts & kTexts) EncodeUtil::clearTable();
}

void dropLine(const std::string&) {}

void ProcessReset::setUp(engine::LogSink sink) {
    before_ = engine::setLogSink(std::move(sink));
    resetProcess(parts_);
}

void ProcessReset::tearDown() {
    resetProcess(parts_);
    engine::setLogSink(std::move(before_));
}

}  // namespace support

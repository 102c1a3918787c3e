// The line every screen shows while progress cannot be saved reads in the device language, the
// store's reason included.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "app/SaveNotice.h"
#include "bridge/DialogBridge.h"
#include "bridge/EncodeUtil.h"
#include "engine/base/Language.h"

namespace {

class SaveNoticeTest : public GameFixture {
protected:
    void TearDown() override {
        engine::Language::setOverride("");
        GameFixture::TearDown();
    }
    // The device language with its own text table, as the game loads it.
    static void useLanguage(const char* code) {
        engine::Language::setOverride(code);
        EncodeUtil::clearTable();
        EncodeUtil::LoadUTF8Code(DialogBridge::getImageNameEN("localinfo/Utf8CodeInfo.txt").c_str());
    }
};

struct Reason {
    const char* store;  // what the settings store gives
    const char* en;
    const char* zh;
};

const Reason kReasons[] = {
    {"the disk is full", "Progress could not be saved: the disk is full", "无法保存进度：磁盘已满"},
    {"the folder is read-only", "Progress could not be saved: the folder is read-only", "无法保存进度：文件夹是只读的"},
    {"the settings file is read-only", "Progress could not be saved: the settings file is read-only",
     "无法保存进度：设置文件是只读的"},
    {"settings.sqlite is a folder", "Progress could not be saved: settings.sqlite is a folder",
     "无法保存进度：设置文件的位置上是一个文件夹"},
    {"settings.sqlite is not a file", "Progress could not be saved: settings.sqlite is not a file",
     "无法保存进度：设置文件的位置上不是文件"},
    {"the settings come from a newer version of the game",
     "Progress could not be saved: the settings are from a newer version", "无法保存进度：设置来自更新版本的游戏"},
    // A system error's own words are not shown to the player.
    {"Input/output error", "Progress could not be saved: the settings file cannot be written",
     "无法保存进度：设置文件无法写入"},
    {"database is locked", "Progress could not be saved: the settings file cannot be written",
     "无法保存进度：设置文件无法写入"},
};

}  // namespace

TEST_F(SaveNoticeTest, EveryReasonOfTheStoreReadsInBothLanguages) {
    for (const Reason& r : kReasons) {
        useLanguage("en");
        EXPECT_EQ(SaveNotice::textFor(r.store), r.en) << r.store;
        useLanguage("zh");
        EXPECT_EQ(SaveNotice::textFor(r.store), r.zh) << r.store;
    }
}

#include "engine/platform/AppLifecycle.h"

#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/FontRegistry.h"

namespace engine {

void AppLifecycle::attach(Application& app) {
    Director::getInstance().setLifecycleHandler([&app](InputEvent::Type type) {
        if (type == InputEvent::Type::EnterBackground) {
            app.applicationDidEnterBackground();
            // A backgrounded app may be killed without a word: everything is on disk before
            // the app goes.
            SettingsStore::getInstance().flush();
            SettingsStore::getInstance().waitForWriter();
        } else if (type == InputEvent::Type::EnterForeground) {
            app.applicationWillEnterForeground();
        }
    });
}

bool AppLifecycle::launch(Application& app) {
    attach(app);
    return app.applicationDidFinishLaunching();
}

void AppLifecycle::shutdown() {
    SettingsStore::getInstance().flush();
    Director::getInstance().reset();
    Director::getInstance().setLifecycleHandler(nullptr);
    SettingsStore::getInstance().close();
    // The fonts the labels opened are closed with the app, so a leak check at exit is clean.
    FontRegistry::getInstance().clear();
}

}  // namespace engine

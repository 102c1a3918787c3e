// The game's application object: the engine calls it when launching has finished, when the app
// goes to the background and when it comes back. One instance per process.
#pragma once

#include "engine/base/Language.h"

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    // The one application object, or nullptr before it was made.
    static Application* getInstance();

    // Builds the first scene; false stops the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    LanguageType getCurrentLanguage() const { return Language::current(); }
};

}  // namespace engine

// The glue every backend shares between the director and the application object: going to the
// background stops the animation through the application and flushes the settings store, so a
// kill in the background loses nothing; the end of the run flushes and closes it.
#pragma once

namespace engine {

class Application;

class AppLifecycle {
public:
    // Routes the director's background / foreground events to `app`.
    static void attach(Application& app);
    // Launches the application (applicationDidFinishLaunching); false when it refused.
    static bool launch(Application& app);
    // The end of a run: flushes and closes the settings store, drops every scene.
    static void shutdown();
};

}  // namespace engine

// What the platform under the game can do for buttons whose work lives outside it: whether the
// app's Java part is there (advertisements, rating, more games: Android only) and whether the
// game can close itself (not in a browser page, where the tab is the player's to close). Screens
// ask these to give visible feedback instead of a button that does nothing.
#pragma once

namespace engine {

class PlatformCapabilities {
public:
    // True once a Java VM loaded the game (JNI_OnLoad says so); false on the desktop and the page.
    static bool hasJavaSide();
    static void setHasJavaSide(bool on);
    // True unless the runner said otherwise (the page's runner does).
    static bool canExit();
    static void setCanExit(bool on);
};

}  // namespace engine

// The advertisement bridge: fire-and-forget calls of the Java singleton "com/MorvaneIn".
// Without the Java part (the desktop game) every call does nothing.
#pragma once

class MorvaneIns {
public:
    // Starts the advertisement SDK; the title screen calls it once per launch.
    static void InitAds();
    static void ShowBannerAd();
    // Asks for a full-screen advertisement at the named placement ("gamestart", "gamepause" ...).
    static void ShowFullAds(const char* placement);
    // Hides the banner; battles run without it.
    static void CloseBannerAd();
};

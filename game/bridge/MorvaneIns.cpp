/*
 * Forwards each advertisement request to JavaSingleton with the one class and getter named here;
 * nothing comes back, so callers can't tell whether Java acted on it.
 */
#include "bridge/MorvaneIns.h"

#include "bridge/JavaSingleton.h"

namespace {
constexpr const char* kClass = "com/MorvaneIn";
constexpr const char* kGetter = "GetInstance";
}  // namespace

void MorvaneIns::InitAds() { JavaSingleton::callVoid(kClass, kGetter, "InitAds", "()V"); }

void MorvaneIns::ShowBannerAd() { JavaSingleton::callVoid(kClass, kGetter, "ShowBannerAd", "()V"); }

void MorvaneIns::ShowFullAds(const char* placement) {
    // The signature takes one String, matching the single text passed.
    JavaSingleton::callVoid(kClass, kGetter, "ShowFullAds", "(Ljava/lang/String;)V", {placement});
}

void MorvaneIns::CloseBannerAd() { JavaSingleton::callVoid(kClass, kGetter, "CloseBannerAd", "()V"); }

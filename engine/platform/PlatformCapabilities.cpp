/*
 * Holds two process-wide flags that the setters change: by default there is no Java side and exit
 * is allowed.
 */
#include "engine/platform/PlatformCapabilities.h"

namespace engine {

namespace {
bool javaSide = false;
bool exitable = true;
}  // namespace

bool PlatformCapabilities::hasJavaSide() { return javaSide; }
void PlatformCapabilities::setHasJavaSide(bool on) { javaSide = on; }
bool PlatformCapabilities::canExit() { return exitable; }
void PlatformCapabilities::setCanExit(bool on) { exitable = on; }

}  // namespace engine

/*
 * Gathers one map of the director's and running scene's state, then the settings held in memory,
 * saved or not. The provider runs last on the same map, so it can add keys or replace the standard
 * ones.
 */
#include "engine/scene/StateDump.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

namespace {
// Function-local, so it is constructed on first use and setProvider() works even during static
// initialisation.
StateDump::Provider& provider() {
    static StateDump::Provider p;
    return p;
}
}  // namespace

void StateDump::setProvider(Provider p) { provider() = std::move(p); }

Value StateDump::build() {
    Director& d = Director::getInstance();
    ValueMap dump;
    dump["frame"] = Value(static_cast<int64_t>(d.getTotalFrames()));
    std::string sceneName;
    int64_t nodes = 0;
    // With no running scene the dump still has both keys: an empty name and 0 nodes.
    if (Scene* s = d.getRunningScene()) {
        nodes = static_cast<int64_t>(s->countNodes());
        // The scene's own name if it has one, else the class of its first layer.
        sceneName = s->getName();
        if (sceneName.empty())
            sceneName = s->getChildren().empty() ? s->getDescription() : s->getChildren().front()->getDescription();
    }
    dump["scene"] = Value(sceneName);
    dump["nodes"] = Value(nodes);
    dump["paused"] = Value(d.isPaused());
    ValueMap settings;
    for (const auto& e : SettingsStore::getInstance().entries()) settings[e.key] = e.value;
    dump["settings"] = Value(std::move(settings));
    if (provider()) provider()(dump);
    return Value(std::move(dump));
}

}  // namespace engine

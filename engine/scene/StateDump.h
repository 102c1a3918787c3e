// The state dump every backend can give: { "frame": N, "scene": the running scene's name, or
// the class of its first layer, "nodes": node count of the running scene, "paused": the
// director's pause, "settings": every settings key, plus what the provider adds (the game puts
// its globals under "globals" and a running battle under "battle") }. The headless runner
// writes it to files; the browser build hands it to the page's JavaScript.
#pragma once

#include <functional>

#include "engine/base/Value.h"

namespace engine {

class StateDump {
public:
    using Provider = std::function<void(ValueMap& dump)>;
    // What the game adds to every dump; nullptr adds nothing.
    static void setProvider(Provider provider);
    static Value build();
};

}  // namespace engine

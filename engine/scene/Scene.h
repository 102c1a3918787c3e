// The root of what the director shows: one screen, usually one or more layers.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // A new scene holding one new T that its constructor builds (a screen's static scene()).
    template <class T>
    static Scene* wrapping() {
        Scene* s = create();
        T* layer = new T();
        s->addChild(layer);
        layer->release();  // the scene owns it now
        return s;
    }
    // A new scene holding the T that T::create() makes; an empty scene when that fails.
    template <class T>
    static Scene* wrappingCreated() {
        Scene* s = create();
        if (T* layer = T::create()) s->addChild(layer);
        return s;
    }

protected:
    Scene() = default;
};

}  // namespace engine

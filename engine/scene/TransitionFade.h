// A scene change through a colour: the old scene fades out to the colour in the first half of
// the duration, the new one fades in from it in the second half. The director runs it like a
// scene: replaceScene(TransitionFade::create(0.5f, next)); when it ends the new scene is the
// running scene and the old one has exited and been released.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* incoming, const Color3B& color = Color3B::BLACK);

    // Called by the director with the scene it replaces (already running).
    void setOutgoing(Scene* outgoing) { out_ = outgoing; }
    Scene* getIncoming() const { return in_.get(); }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, const VisitState& parent) override;

private:
    TransitionFade() = default;
    void tick(float dt);
    void swapScenes();
    void finish();

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    Color3B color_ = Color3B::BLACK;
    float duration_ = 0;
    double elapsed_ = 0;
    bool swapped_ = false;
    bool finished_ = false;
};

}  // namespace engine

// The level select: the six scenes as a carousel of pictures with two arrows, the six levels of
// the scene shown as a 3 x 2 grid of buttons (number, lock, stars of the last win), a marker on
// the chosen level, and OK (store the level, on to the gun shop) or back (the difficulty select).
// Level index = scene * 6 + level in the scene, the value of iStage.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"

namespace engine {
class Ref;
class Scene;
}  // namespace engine

class SelectLevelScene : public engine::Layer {
public:
    static constexpr int kTopMenuTag = 111;    // back and OK
    static constexpr int kArrowMenuTag = 112;  // left and right
    static constexpr int kLevelContainerTag = 45656;
    static constexpr int kSelectedMarkTag = 201;
    static constexpr int kBackTag = 1;
    static constexpr int kOkTag = 2;
    static constexpr int kLeftTag = 1;
    static constexpr int kRightTag = 2;
    static constexpr int kBackgroundZ = -100000;
    static constexpr int kLevelContainerZ = 1123;  // the level grid, over the carousel
    // A picture leaving the centre passes over (forward) or under (back) the one coming in.
    static constexpr int kLeavingForwardZ = 666, kLeavingBackZ = 665;
    // How an arrow with no scene beyond it looks.
    static constexpr engine::Color3B kDimmedArrow{90, 90, 90};
    static constexpr uint8_t kDimmedArrowOpacity = 120;
    static constexpr int kScenes = 6;
    static constexpr int kLevelsPerScene = 6;

    // A scene holding one new level select.
    static engine::Scene* scene();
    // Builds the screen on the scene and level last chosen ("iStage").
    SelectLevelScene();
    // Lets go of the six scene pictures.
    ~SelectLevelScene() override;

    // Back (tag 1) to the difficulty select, OK (tag 2) stores the level and opens the gun shop.
    void callBackWithTop(engine::Ref* sender);
    // Left (tag 1) and right (tag 2) arrows: one scene along the carousel.
    void callBackWithMove(engine::Ref* sender);
    // A level button; its tag is the level within the scene shown.
    void callBackWithLevel(engine::Ref* sender);
    // Rebuilds the level grid for a scene.
    void showLevel(int scene);
    // Slides the carousel one scene: forward (direction < 0) from `index` to index + 1, back
    // otherwise from `index` to index - 1, over `seconds`.
    void moveSceneFromIndex(int direction, int index, float seconds);
    // A keyboard's Esc: what the back button does.
    bool keyEscapeClicked() override;

    std::vector<engine::RefPtr<engine::Sprite>> arrScenePics;  // picture of scene i at index i
    int iCurScene = 0;                                         // scene whose levels are shown
    int iSelectLevel = 0;                                      // level index selected
    engine::Sprite* pSelectedMark = nullptr;                   // marker on the selected button, not owned

private:
    // Puts the selection marker on a level button, taking it off the previous one.
    void markSelected(engine::Node* button);
    // Dims the arrow that has no scene beyond it (left on the first, right on the last).
    void showArrows();
};

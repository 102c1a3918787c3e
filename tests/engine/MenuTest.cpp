/*
 * Checks how menus turn touches into presses: hit boxes, swallowing, the image shown for each
 * state, stacking, registration with the touch dispatcher, and colour passed down to the drawn
 * image. Touches take the real route: the helpers convert a design position to pixels, queue an
 * input event and step the director, which delivers it. A counting layer in the same scene
 * receives what no menu swallowed, so a test can tell a miss from a hit. Touch tests add their
 * menus to the scene and then call start, because a menu listens only while its scene is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LabelTestRenderer.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/DesignView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemSprite.h"
#include "support/ProcessReset.h"

namespace engine {
namespace {

// A layer that notes which touches reach it (those no menu swallowed).
class CountingLayer : public Layer {
public:
    static CountingLayer* create() { return createWithInit(new CountingLayer()); }
    // Adds the number of touches, not of calls, and ignores moves and lifts, so one tap that gets
    // through counts once.
    void onTouchesBegan(const std::vector<Touch*>& touches) override { began += static_cast<int>(touches.size()); }
    int began = 0;
};

// Builds a scene that is not yet running, holding only the counting layer, so that each test can
// add its nodes before start.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        support::resetProcess(support::kScenes);
        scene_ = Scene::create();
        layer_ = CountingLayer::create();
        layer_->setTouchEnabled(true);
        scene_->addChild(layer_);
    }
    void TearDown() override {
        setLogSink(nullptr);
        support::resetProcess(support::kScenes);
    }

    // A plain sprite of the given size (the picture itself does not matter to hit tests).
    static Sprite* image(float w, float h) {
        // An empty backend is enough here: the texture supplies the size, and no pixels are
        // needed.
        return Sprite::createWithTexture(
            Texture2D::create(std::make_unique<TextureBackend>(), static_cast<int>(w), static_cast<int>(h)));
    }
    // A 100 x 40 button centred at (200, 100): its box runs from (150, 80) to (250, 120).
    MenuItemSprite* button(int* presses, Ref** sender = nullptr) {
        // The handler copies the two pointers, not what they point to, so the caller's variables
        // must outlive the last press. The third image is the disabled one.
        auto* item = MenuItemSprite::create(image(100, 40), image(100, 40), image(100, 40), [=](Ref* s) {
            ++*presses;
            if (sender) *sender = s;
        });
        item->setPosition(200, 100);
        return item;
    }
    // The step after runWithScene lets the scene become the running one, which is when its menus
    // register for touches.
    void start() {
        Director::getInstance().runWithScene(scene_);
        Director::getInstance().mainLoopStep();
    }
    // Takes design coordinates, as the tests state them, and turns them into the pixels an input
    // event carries. The event is only queued, so the step that follows is what delivers it before
    // the helper returns.
    void touch(InputEvent::Type type, float x, float y) {
        const Vec2 pixel = Director::getInstance().designView()->designToPixel({x, y});
        Director::getInstance().queueEvent({type, {{1, pixel}}});
        Director::getInstance().mainLoopStep();
    }
    void down(float x, float y) { touch(InputEvent::Type::TouchesBegan, x, y); }
    void move(float x, float y) { touch(InputEvent::Type::TouchesMoved, x, y); }
    void up(float x, float y) { touch(InputEvent::Type::TouchesEnded, x, y); }
    // Press and lift go through separate frames, since each helper steps the loop once.
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }

    Scene* scene_ = nullptr;
    CountingLayer* layer_ = nullptr;
};

TEST_F(MenuTest, ATouchHitsTheItemInsideItsBoxEdgesIncluded) {
    int presses = 0;
    scene_->addChild(Menu::create({button(&presses)}));
    start();
    struct Case {
        float x, y;
        bool hits;
    };
    const Case cases[] = {
        {200, 100, true},    {150, 80, true},      {250, 120, true},     {150, 120, true},
        {250, 80, true},     {200, 80, true},      {149.5f, 100, false}, {250.5f, 100, false},
        {200, 79.5f, false}, {200, 120.5f, false}, {10, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // Both counters keep growing over the table, so each case compares against its own
        // starting values.
        const int before = presses, layerBefore = layer_->began;
        tap(c.x, c.y);
        EXPECT_EQ(presses - before, c.hits ? 1 : 0);
        // A hit is swallowed by the menu; a miss goes on to the layers.
        EXPECT_EQ(layer_->began - layerBefore, c.hits ? 0 : 1);
    }
}

TEST_F(MenuTest, TheHandlerGetsTheItemAsSender) {
    int presses = 0;
    Ref* sender = nullptr;
    MenuItemSprite* item = button(&presses, &sender);
    item->setTag(4);
    scene_->addChild(Menu::create({item}));
    start();
    tap(200, 100);
    EXPECT_EQ(sender, item);
    // The handler receives a plain Ref; the cast back to a node is valid because the sender was
    // just shown to be the item.
    EXPECT_EQ(static_cast<Node*>(sender)->getTag(), 4);
}

TEST_F(MenuTest, DisabledItemsAndDisabledMenusLetTouchesPass) {
    int presses = 0;
    MenuItemSprite* item = button(&presses);
    Menu* menu = Menu::create({item});
    scene_->addChild(menu);
    start();

    item->setEnabled(false);
    tap(200, 100);
    EXPECT_EQ(presses, 0);
    // A disabled item does not swallow the touch, so it travels on to the layer below.
    EXPECT_EQ(layer_->began, 1);
    item->activate();  // a disabled item never calls its handler
    EXPECT_EQ(presses, 0);

    item->setEnabled(true);
    menu->setEnabled(false);
    tap(200, 100);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(layer_->began, 2);

    menu->setEnabled(true);
    tap(200, 100);
    EXPECT_EQ(presses, 1);
    // Still 2: the enabled button swallowed this tap, so the layer did not see it.
    EXPECT_EQ(layer_->began, 2);
}

TEST_F(MenuTest, HiddenMenusAndItemsAreNotHit) {
    int presses = 0;
    MenuItemSprite* item = button(&presses);
    auto* panel = Node::create();
    Menu* menu = Menu::create({item});
    panel->addChild(menu);
    scene_->addChild(panel);
    start();
    // Hides the item, its menu and the menu's parent in turn, so a hidden ancestor must block the
    // hit too. Each is shown again before the next, which makes it the only hidden node in its
    // round.
    for (Node* hidden : {static_cast<Node*>(item), static_cast<Node*>(menu), panel}) {
        SCOPED_TRACE(hidden->getDescription());
        hidden->setVisible(false);
        tap(200, 100);
        EXPECT_EQ(presses, 0);
        hidden->setVisible(true);
    }
    tap(200, 100);
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, TheSelectedImageShowsWhileTheFingerIsDownOnTheItem) {
    int presses = 0;
    MenuItemSprite* item = button(&presses);
    scene_->addChild(Menu::create({item}));
    start();
    Node* normal = item->getNormalImage();
    Node* selected = item->getSelectedImage();
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());

    down(200, 100);
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(selected->isVisible());

    // x = 300 lies beyond the right edge at 250. The selection follows the finger, not just the
    // first contact.
    move(300, 100);  // out of the box
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(normal->isVisible());

    // A different point from the first one: anywhere inside the box selects the item again during
    // the same touch.
    move(240, 110);  // back in
    EXPECT_TRUE(item->isSelected());

    up(240, 110);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, LiftingOutsideTheBoxDoesNotActivate) {
    int presses = 0;
    MenuItemSprite* item = button(&presses);
    scene_->addChild(Menu::create({item}));
    start();
    down(200, 100);
    move(400, 400);
    up(400, 400);
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, TheDisabledImageShowsWhileDisabled) {
    int presses = 0;
    MenuItemSprite* item = button(&presses);
    // The images switch as soon as the state changes, so this test needs neither a scene nor a
    // frame.
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->setEnabled(true);
    EXPECT_FALSE(item->getDisabledImage()->isVisible());
    EXPECT_TRUE(item->getNormalImage()->isVisible());

    // Without a disabled image the normal one stays.
    auto* two = MenuItemSprite::create(image(10, 10), image(10, 10));
    two->setEnabled(false);
    EXPECT_TRUE(two->getNormalImage()->isVisible());
    EXPECT_FALSE(two->getSelectedImage()->isVisible());
}

TEST_F(MenuTest, TheBoxFollowsTheTransformsOfTheItemAndItsParents) {
    int presses = 0;
    // Anchor (1, 1) at (W, H): the box is the 100 x 40 rectangle in the top-right corner.
    auto* corner = MenuItemSprite::create(image(100, 40), image(100, 40), [&](Ref*) { ++presses; });
    corner->setAnchorPoint({1, 1});
    corner->setPosition(960, 640);
    // A menu inside a panel placed at (300, 200) and scaled 2: a 10 x 10 item at (5, 5) covers
    // (300, 200) to (320, 220) on the screen.
    int panelPresses = 0;
    auto* small = MenuItemSprite::create(image(10, 10), image(10, 10), [&](Ref*) { ++panelPresses; });
    small->setPosition(5, 5);
    auto* panel = Node::create();
    panel->setPosition(300, 200);
    panel->setScale(2);
    panel->addChild(Menu::create({small}));
    scene_->addChild(Menu::create({corner}));
    scene_->addChild(panel);
    start();

    // The corner box runs from (860, 600) to (960, 640), so the first tap lands exactly on its
    // lower left corner and 859 misses by one. That leaves 2 presses out of 3 taps.
    tap(860, 600);
    tap(959, 639);
    tap(859, 620);
    EXPECT_EQ(presses, 2);

    // Inside the panel the item spans 0 to 10 on both axes; doubled and moved, that is 300 to 320
    // by 200 to 220. The first two taps hit, the last two miss by one unit to the right and below.
    tap(319, 219);
    tap(300, 200);
    tap(321, 210);
    tap(310, 199);
    EXPECT_EQ(panelPresses, 2);
}

TEST_F(MenuTest, TheTopmostOverlappingItemWins) {
    int first = 0, second = 0;
    auto* a = button(&first);
    auto* b = button(&second);
    // Both buttons have the same box and z order, so the one added later lies on top.
    scene_->addChild(Menu::create({a, b}));
    start();
    tap(200, 100);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Below a's order of 0, b now lies underneath and a takes the tap, although the order of
    // adding is unchanged.
    b->setZOrder(-1);
    tap(200, 100);
    EXPECT_EQ(first, 1);
}

TEST_F(MenuTest, AHandlerMayRemoveItsOwnMenu) {
    int presses = 0;
    // Declared before the item because the handler captures the variable by reference; it is
    // filled in once the menu exists, well before any tap can run the handler.
    Menu* menu = nullptr;
    auto* item = MenuItemSprite::create(image(100, 40), image(100, 40), [&](Ref*) {
        ++presses;
        menu->removeFromParent();
    });
    item->setPosition(200, 100);
    menu = Menu::create({item});
    scene_->addChild(menu);
    start();
    tap(200, 100);
    EXPECT_EQ(presses, 1);
    // Removal from within the handler must also drop the registration, or the dispatcher would go
    // on offering touches to a menu that has left the scene.
    EXPECT_EQ(Director::getInstance().getTouchDispatcher().targetedCount(), 0u);
    tap(200, 100);  // the menu is gone: the layer gets it
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(layer_->began, 1);
}

TEST_F(MenuTest, TheMenuRegistersOnlyWhileInTheRunningScene) {
    int presses = 0;
    Menu* menu = Menu::create({button(&presses)});
    scene_->addChild(menu);
    // Having a parent is not enough: the scene is not running yet, so nothing is registered.
    EXPECT_EQ(Director::getInstance().getTouchDispatcher().targetedCount(), 0u);
    start();
    EXPECT_EQ(Director::getInstance().getTouchDispatcher().targetedCount(), 1u);
    menu->removeFromParent();
    // The count is read after a full step, by which time the removal must have taken effect.
    Director::getInstance().mainLoopStep();
    EXPECT_EQ(Director::getInstance().getTouchDispatcher().targetedCount(), 0u);
}

TEST_F(MenuTest, ImageItemsTakeTheirSizeFromTheNormalPictureAndSurviveMissingFiles) {
    FileUtils& files = FileUtils::getInstance();
    // TearDown in this fixture does not restore the resource root, so the test saves it here and
    // puts it back on its last line.
    const std::string previous = files.resourceRoot();
    files.setResourceRoot(HOLDLINE_FIXTURES "/ui_atlas");
    std::vector<std::string> logged;
    setLogSink([&](const std::string& line) { logged.push_back(line); });

    int presses = 0;
    auto* item = MenuItemImage::create("button_normal.png", "button_selected.png", "button_disabled.png",
                                       [&](Ref*) { ++presses; });
    EXPECT_EQ(item->getContentSize(), Size(20, 10));
    EXPECT_TRUE(logged.empty());
    auto* broken = MenuItemImage::create("no-such-button.png", "button_selected.png");
    EXPECT_EQ(logged.size(), 1u);
    // Without a normal picture there is nothing to take a size from, so it is zero, even though
    // the selected picture exists.
    EXPECT_EQ(broken->getContentSize(), Size());

    item->setPosition(100, 100);
    broken->setPosition(300, 300);
    scene_->addChild(Menu::create({item, broken}));
    start();
    // The 20 x 10 item centred at (100, 100) covers (90, 95) to (110, 105), so this tap lies on
    // its lower edge. The next one lands on the item of zero size and must do no harm.
    tap(105, 95);
    tap(300, 300);
    EXPECT_EQ(presses, 1);
    files.setResourceRoot(previous);
}

TEST_F(MenuTest, OpacityAndColourCascadeFromTheMenuToTheShownImage) {
    test::CapturingRenderer renderer;
    Director::getInstance().setRenderer(&renderer);
    int presses = 0;
    MenuItemSprite* item = button(&presses);
    Menu* menu = Menu::create({item});
    menu->setOpacity(128);
    item->setColor({255, 0, 0});
    scene_->addChild(menu);
    start();
    // Discards what start drew, leaving one frame to count.
    renderer.batches.clear();
    Director::getInstance().mainLoopStep();
    ASSERT_EQ(renderer.batches.size(), 1u);  // only the normal image is drawn
    EXPECT_EQ(renderer.batches[0].texture, static_cast<Sprite*>(item->getNormalImage())->getTexture());
    ASSERT_EQ(renderer.batches[0].vertices.size(), 6u);  // one quad
    // The menu supplies the alpha of 128 and the item the red; the image's own vertices carry
    // both, so each value came down through the parents.
    for (const Vertex& v : renderer.batches[0].vertices) EXPECT_EQ(v.color, (Color4B{255, 0, 0, 128}));
    // The renderer is local to this test while the director outlives it. The scene is dropped
    // while the renderer still exists, and then the director's pointer to it is cleared.
    Director::getInstance().reset();
    Director::getInstance().setRenderer(nullptr);
}

}  // namespace
}  // namespace engine

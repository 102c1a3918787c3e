// Pixels of sprites and colour layers drawn by the SDL renderer offscreen.
#include <gtest/gtest.h>

#include "RenderTestFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"

using namespace engine;
using namespace rendertest;

namespace {

struct Probe {
    Vec2 at;
    Rgba want;
};

// render_quadrants.png is 16 x 16: red top left, green top right, blue bottom left, white
// bottom right. Each case places it and names what a few design points must show.
struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    float rotation;
    float scaleX, scaleY;
    bool flipX;
    std::vector<Probe> probes;
};

// One case a row: name, position, anchor, rotation, scale x and y, flip; then the probes.
// clang-format off
const std::vector<TransformCase> kTransformCases = {
    {"centred", {100, 100}, {0.5f, 0.5f}, 0, 1, 1, false,
     {{{96, 104}, RED}, {{104, 104}, GREEN}, {{96, 96}, BLUE}, {{104, 96}, WHITE}, {{110, 100}, BLACK},
      {{100, 90}, BLACK}}},
    {"anchor bottom left", {100, 100}, {0, 0}, 0, 1, 1, false,
     {{{104, 112}, RED}, {{112, 112}, GREEN}, {{104, 104}, BLUE}, {{112, 104}, WHITE}, {{98, 98}, BLACK},
      {{118, 110}, BLACK}}},
    {"anchor top right", {100, 100}, {1, 1}, 0, 1, 1, false,
     {{{88, 96}, RED}, {{96, 96}, GREEN}, {{88, 88}, BLUE}, {{96, 88}, WHITE}, {{102, 96}, BLACK}}},
    {"quarter turn clockwise", {100, 100}, {0.5f, 0.5f}, 90, 1, 1, false,
     {{{104, 104}, RED}, {{104, 96}, GREEN}, {{96, 96}, WHITE}, {{96, 104}, BLUE}}},
    {"half turn around a corner anchor", {100, 100}, {0, 0}, 180, 1, 1, false,
     {{{96, 88}, RED}, {{88, 88}, GREEN}, {{96, 96}, BLUE}, {{88, 96}, WHITE}, {{104, 104}, BLACK}}},
    {"non-uniform scale", {100, 100}, {0.5f, 0.5f}, 0, 2, 0.5f, false,
     {{{90, 102}, RED}, {{110, 102}, GREEN}, {{90, 98}, BLUE}, {{110, 98}, WHITE}, {{100, 106}, BLACK},
      {{114, 102}, GREEN}, {{118, 102}, BLACK}}},
    {"horizontal flip", {100, 100}, {0.5f, 0.5f}, 0, 1, 1, true,
     {{{96, 104}, GREEN}, {{104, 104}, RED}, {{96, 96}, WHITE}, {{104, 96}, BLUE}}},
    {"negative scale mirrors", {100, 100}, {0.5f, 0.5f}, 0, -1, 1, false,
     {{{96, 104}, GREEN}, {{104, 104}, RED}, {{96, 96}, WHITE}, {{104, 96}, BLUE}}},
};
// clang-format on

void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

class RenderSpriteTest : public RenderTest {};
class RenderSpriteTransformTest : public RenderTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(RenderSpriteTransformTest, LightsTheExpectedPixels) {
    const TransformCase& c = GetParam();
    auto* scene = Scene::create();
    Sprite* s = Sprite::create("render_quadrants.png");
    ASSERT_NE(s->getTexture(), nullptr);
    s->setPosition(c.position);
    s->setAnchorPoint(c.anchor);
    s->setRotation(c.rotation);
    s->setScaleX(c.scaleX);
    s->setScaleY(c.scaleY);
    s->setFlipX(c.flipX);
    scene->addChild(s);
    const Frame f = drawFrame(scene);
    for (const Probe& p : c.probes)
        EXPECT_TRUE(near(f.at(p.at.x, p.at.y), p.want)) << c.name << " at " << p.at.x << "," << p.at.y;
}

INSTANTIATE_TEST_SUITE_P(Transforms, RenderSpriteTransformTest, ::testing::ValuesIn(kTransformCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(RenderSpriteTest, ParentTransformsCompose) {
    // Parent at (200, 200) turned a quarter clockwise and doubled: the child at (10, 0) lands at
    // (200, 180), twice as big and turned with it.
    auto* scene = Scene::create();
    Node* parent = Node::create();
    parent->setPosition(200, 200);
    parent->setRotation(90);
    parent->setScale(2);
    Sprite* s = Sprite::create("render_quadrants.png");
    s->setPosition(10, 0);
    parent->addChild(s);
    scene->addChild(parent);
    const Frame f = drawFrame(scene);
    EXPECT_TRUE(near(f.at(208, 188), RED));
    EXPECT_TRUE(near(f.at(208, 172), GREEN));
    EXPECT_TRUE(near(f.at(192, 172), WHITE));
    EXPECT_TRUE(near(f.at(192, 188), BLUE));
    EXPECT_TRUE(near(f.at(218, 180), BLACK));  // beyond the 32-point picture
    EXPECT_TRUE(near(f.at(213, 186), RED));
}

TEST_F(RenderSpriteTest, TintMultipliesAndOpacityBlends) {
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 255, 255}));
    Sprite* tinted = Sprite::create("render_quadrants.png");
    tinted->setPosition(100, 100);
    tinted->setColor({255, 128, 0});
    scene->addChild(tinted);
    Sprite* faded = Sprite::create("render_quadrants.png");
    faded->setPosition(200, 100);
    faded->setOpacity(128);
    scene->addChild(faded);
    // Opacity cascades: half of half.
    Node* parent = Node::create();
    parent->setOpacity(128);
    parent->setCascadeOpacityEnabled(true);
    Sprite* child = Sprite::create("render_quadrants.png");
    child->setPosition(300, 100);
    child->setOpacity(128);
    parent->addChild(child);
    scene->addChild(parent);
    const Frame f = drawFrame(scene);
    EXPECT_TRUE(near(f.at(104, 96), {255, 128, 0, 255}));  // white picked up the tint
    EXPECT_TRUE(near(f.at(104, 104), {0, 128, 0, 255}));   // green keeps only its share
    EXPECT_TRUE(near(f.at(96, 104), RED));
    EXPECT_TRUE(near(f.at(196, 104), {128, 0, 127, 255}));  // red half over blue
    EXPECT_TRUE(near(f.at(296, 104), {64, 0, 191, 255}));   // red a quarter over blue
    EXPECT_TRUE(near(f.at(50, 50), BLUE));
}

TEST_F(RenderSpriteTest, ZOrderDecidesWhatIsOnTop) {
    auto* scene = Scene::create();
    // A parent with a child behind it (negative z) and one in front, side by side.
    Sprite* behindParent = Sprite::createWithTexture(solid(RED));
    behindParent->setPosition(100, 100);
    Sprite* behind = Sprite::createWithTexture(solid(GREEN));
    behind->setPosition(8, 8);
    behindParent->addChild(behind, -1);
    scene->addChild(behindParent);

    Sprite* frontParent = Sprite::createWithTexture(solid(RED));
    frontParent->setPosition(200, 100);
    Sprite* front = Sprite::createWithTexture(solid(GREEN));
    front->setPosition(8, 8);
    frontParent->addChild(front, 1);
    scene->addChild(frontParent);

    // Siblings of equal z: the later arrival on top, until the first is reordered above it.
    Sprite* first = Sprite::createWithTexture(solid(BLUE));
    first->setPosition(300, 100);
    Sprite* second = Sprite::createWithTexture(solid(WHITE));
    second->setPosition(300, 100);
    scene->addChild(first);
    scene->addChild(second);
    Sprite* low = Sprite::createWithTexture(solid(BLUE));
    low->setPosition(400, 100);
    Sprite* high = Sprite::createWithTexture(solid(WHITE));
    high->setPosition(400, 100);
    scene->addChild(low, 5);
    scene->addChild(high, 2);

    Frame f = drawFrame(scene);
    EXPECT_TRUE(near(f.at(100, 100), RED));
    EXPECT_TRUE(near(f.at(200, 100), GREEN));
    EXPECT_TRUE(near(f.at(300, 100), WHITE));
    EXPECT_TRUE(near(f.at(400, 100), BLUE));

    scene->reorderChild(first, 0);  // same z, but now the latest arrival
    Director::getInstance().mainLoopStep(Director::kFixedStep);
    ASSERT_TRUE(renderer().readFrame(f.rgba, f.width, f.height));
    EXPECT_TRUE(near(f.at(300, 100), BLUE));
}

TEST_F(RenderSpriteTest, TextureRectangleCropsAndShrinks) {
    auto* scene = Scene::create();
    // The left half of the picture: red above blue, 8 points wide.
    Sprite* half = Sprite::create("render_quadrants.png", {0, 0, 8, 16});
    half->setAnchorPoint({0, 0});
    half->setPosition(100, 100);
    scene->addChild(half);
    // A bar shrunk from its right edge to a quarter of its width, as health bars are.
    Sprite* bar = Sprite::create("render_quadrants.png");
    bar->setAnchorPoint({0, 0});
    bar->setPosition(200, 100);
    bar->setTextureRect({0, 0, 4, 16});
    scene->addChild(bar);
    // The bottom-right quadrant alone.
    Sprite* corner = Sprite::create("render_quadrants.png", {8, 8, 8, 8});
    corner->setAnchorPoint({0, 0});
    corner->setPosition(300, 100);
    scene->addChild(corner);
    const Frame f = drawFrame(scene);
    EXPECT_TRUE(near(f.at(104, 112), RED));
    EXPECT_TRUE(near(f.at(104, 104), BLUE));
    EXPECT_TRUE(near(f.at(110, 112), BLACK));
    EXPECT_TRUE(near(f.at(202, 112), RED));
    EXPECT_TRUE(near(f.at(202, 104), BLUE));
    EXPECT_TRUE(near(f.at(206, 112), BLACK));
    EXPECT_TRUE(near(f.at(304, 104), WHITE));
    EXPECT_TRUE(near(f.at(310, 104), BLACK));
}

TEST_F(RenderSpriteTest, SheetFramesShowOnlyTheirRectangle) {
    ASSERT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithFile("render_sheet.plist"), 3u);
    auto* scene = Scene::create();
    Sprite* red = Sprite::createWithSpriteFrameName("render_red.png");
    red->setPosition(100, 100);
    red->setScale(2);
    Sprite* green = Sprite::createWithSpriteFrameName("render_green.png");
    green->setPosition(200, 100);
    green->setScale(2);
    scene->addChild(red);
    scene->addChild(green);
    const Frame f = drawFrame(scene);
    // Edges included: no bleeding of the neighbour frame into a scaled sprite's border.
    for (float dx : {-14.f, 0.f, 14.f}) {
        EXPECT_TRUE(near(f.at(100 + dx, 100), RED, 40)) << dx;
        EXPECT_TRUE(near(f.at(200 + dx, 100), GREEN, 40)) << dx;
    }
    EXPECT_TRUE(near(f.at(118, 100), BLACK));
}

// A trimmed frame (the right half of the quadrants, its centre 4 px right of the picture's) sits
// where its pixels were in the whole picture, and a mirrored sprite mirrors it with the picture.
TEST_F(RenderSpriteTest, TrimmedFramesStandWhereTheirPixelsWereAlsoMirrored) {
    auto* scene = Scene::create();
    Texture2D* texture = Sprite::create("render_quadrants.png")->getTexture();
    ASSERT_NE(texture, nullptr);
    SpriteFrame* rightHalf = SpriteFrame::create(texture, Rect(8, 0, 8, 16), {4, 0}, Size(16, 16));
    Sprite* plain = Sprite::createWithSpriteFrame(rightHalf);
    plain->setPosition(100, 100);
    Sprite* mirrored = Sprite::createWithSpriteFrame(rightHalf);
    mirrored->setPosition(200, 100);
    mirrored->setFlipX(true);
    scene->addChild(plain);
    scene->addChild(mirrored);
    ASSERT_EQ(plain->getContentSize(), Size(16, 16));
    const Frame f = drawFrame(scene);
    EXPECT_TRUE(near(f.at(104, 104), GREEN)) << "the right half stands right of the centre";
    EXPECT_TRUE(near(f.at(104, 96), WHITE));
    EXPECT_TRUE(near(f.at(96, 104), BLACK)) << "the trimmed half draws nothing";
    EXPECT_TRUE(near(f.at(196, 104), GREEN)) << "mirrored, it stands left of the centre";
    EXPECT_TRUE(near(f.at(196, 96), WHITE));
    EXPECT_TRUE(near(f.at(204, 104), BLACK));
}

// A loose picture that a sheet also holds comes from the sheet, a rectangle of it from the same
// place in the sheet; a trimmed copy, or none, leaves it to the file.
TEST_F(RenderSpriteTest, ALoosePictureHeldByASheetIsTakenFromTheSheet) {
    auto& frames = SpriteFrameCache::getInstance();
    ASSERT_EQ(frames.addSpriteFramesWithFile("render_sheet.plist"), 3u);
    SpriteFrame* red = frames.spriteFrameByName("render_red.png");
    Texture2D* file = Sprite::create("render_quadrants.png")->getTexture();
    ASSERT_NE(red->getTexture(), file);

    frames.addSpriteFrame(SpriteFrame::create(red->getTexture(), red->getRect(), {}, red->getRect().size),
                          "render_quadrants.png");
    Sprite* whole = Sprite::createFromSheetOrFile("render_quadrants.png");
    EXPECT_EQ(whole->getTexture(), red->getTexture());
    EXPECT_EQ(whole->getTextureRect(), red->getRect());
    Sprite* part = Sprite::createFromSheetOrFile("render_quadrants.png", {2, 1, 4, 3});
    EXPECT_EQ(part->getTexture(), red->getTexture());
    EXPECT_EQ(part->getTextureRect(), Rect(red->getRect().origin + Vec2(2, 1), Size(4, 3)));

    frames.addSpriteFrame(
        SpriteFrame::create(red->getTexture(), Rect(red->getRect().origin, Size(4, 4)), {1, 0}, red->getRect().size),
        "render_quadrants.png");
    EXPECT_EQ(Sprite::createFromSheetOrFile("render_quadrants.png")->getTexture(), file);
    frames.removeSpriteFrameByName("render_quadrants.png");
    Sprite* loose = Sprite::createFromSheetOrFile("render_quadrants.png", {8, 0, 8, 8});
    EXPECT_EQ(loose->getTexture(), file);
    EXPECT_EQ(loose->getTextureRect(), Rect(8, 0, 8, 8));
}

TEST_F(RenderSpriteTest, MissingImageOrFrameDrawsNothingAndLogsOneLine) {
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 255, 255}));
    Sprite* missing = Sprite::create("render_no_such_file.png");
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find("render_no_such_file.png"), std::string::npos);
    Sprite* unknown = Sprite::createWithSpriteFrameName("render_no_such_frame.png");
    ASSERT_EQ(logged_.size(), 2u);
    EXPECT_NE(logged_[1].find("render_no_such_frame.png"), std::string::npos);
    missing->setPosition(100, 100);
    unknown->setPosition(200, 100);
    scene->addChild(missing);
    scene->addChild(unknown);
    const Frame f = drawFrame(scene);
    EXPECT_TRUE(near(f.at(100, 100), BLUE));
    EXPECT_TRUE(near(f.at(200, 100), BLUE));
    EXPECT_EQ(logged_.size(), 2u);  // drawing them adds nothing
}

TEST_F(RenderSpriteTest, AliasedSamplingKeepsTexelsCrisp) {
    // Two texels, black and white, stretched 16 times: between their centres linear sampling
    // mixes them, nearest sampling does not.
    const uint8_t px[] = {0, 0, 0, 255, 255, 255, 255, 255};
    struct Case {
        bool aliased;
        int minGrey, maxGrey;
    };
    for (const Case c : {Case{true, 0, 0}, Case{false, 40, 160}}) {
        Director::getInstance().reset();
        Texture2D* tex = Texture2D::create(renderer().createTexture(2, 1, px), 2, 1);
        if (c.aliased) tex->setAliasTexParameters();
        auto* scene = Scene::create();
        Sprite* s = Sprite::createWithTexture(tex);
        s->setAnchorPoint({0, 0});
        s->setPosition(100, 100);
        s->setScale(16);
        scene->addChild(s);
        const Frame f = drawFrame(scene);
        const Rgba left = f.at(113.5f, 108);  // just left of the seam between the texels
        EXPECT_GE(left.r, c.minGrey) << "aliased " << c.aliased;
        EXPECT_LE(left.r, c.maxGrey) << "aliased " << c.aliased;
        EXPECT_TRUE(near(f.at(126, 108), WHITE)) << "aliased " << c.aliased;
    }
}

TEST_F(RenderSpriteTest, ColourLayerFillsItsRectangleWithOpacity) {
    auto* scene = Scene::create();
    LayerColor* layer = LayerColor::create({255, 0, 0, 128}, 100, 50);
    layer->setPosition(200, 300);
    scene->addChild(layer);
    const Frame f = drawFrame(scene);
    EXPECT_TRUE(near(f.at(201, 301), {128, 0, 0, 255}));
    EXPECT_TRUE(near(f.at(299, 349), {128, 0, 0, 255}));
    EXPECT_TRUE(near(f.at(301, 325), BLACK));
    EXPECT_TRUE(near(f.at(250, 351), BLACK));
    EXPECT_TRUE(near(f.at(199, 325), BLACK));
}

}  // namespace

namespace {

int refusedLines(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& l : lines)
        if (l.find("refused") != std::string::npos) ++n;
    return n;
}

}  // namespace

TEST_F(RenderSpriteTest, ARectangleTallerThanItsTextureStillDraws) {
    // A 36 x 7 bar asked for as 36 x 8: the last texel row stretches over the extra point.
    auto* scene = Scene::create();
    Sprite* bar = Sprite::createWithTexture(solid(GREEN, 36, 7), {0, 0, 36, 8});
    bar->setAnchorPoint({0, 0});
    bar->setPosition(100, 100);
    scene->addChild(bar);
    const Frame f = drawFrame(scene);
    EXPECT_TRUE(near(f.at(110, 102), GREEN));
    EXPECT_TRUE(near(f.at(110, 107.5f), GREEN));
    EXPECT_EQ(refusedLines(logged_), 0);
}

TEST_F(RenderSpriteTest, ARefusedDrawIsLoggedOncePerTexture) {
    Texture2D* first = solid(RED);
    Texture2D* second = solid(BLUE);
    first->retain();
    second->retain();
    // Texture coordinates past the texture: SDL refuses the whole draw.
    const Vertex bad[3] = {{{10, 10}, {255, 255, 255, 255}, 0, 0},
                           {{50, 10}, {255, 255, 255, 255}, 1.5f, 0},
                           {{10, 50}, {255, 255, 255, 255}, 0, 1}};
    for (int frame = 0; frame < 3; ++frame) {
        renderer().beginFrame({0, 0, 0, 255});
        renderer().drawTriangles(first, bad, 3, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        renderer().endFrame();
    }
    EXPECT_EQ(refusedLines(logged_), 1);
    renderer().beginFrame({0, 0, 0, 255});
    renderer().drawTriangles(second, bad, 3, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    renderer().endFrame();
    EXPECT_EQ(refusedLines(logged_), 2);
    first->release();
    second->release();
}

/*
 * Checks labels whose text is rasterised from font files: their size, wrapping, alignment, choice
 * of font and behaviour when a font or a renderer is absent. A recording renderer keeps the pixels
 * of each texture made and each batch drawn, so the tests inspect the picture itself through inkOf
 * and inkBands instead of comparing it with a stored image. Creating a label under this renderer
 * makes its picture at once, which is why many tests read the newest recorded texture straight
 * after create. The null renderer takes the other path, where the text is only measured and the
 * picture waits for a real frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LabelTestRenderer.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/Label.h"
#include "support/ProcessReset.h"

namespace engine {
namespace {

// Opaque extent of an RGBA picture: first/last column and row with any alpha.
struct Ink {
    // -1 marks a side not found yet; a picture without ink keeps it on all four sides, and any()
    // needs to test only one of them.
    int left = -1, right = -1, top = -1, bottom = -1;
    bool any() const { return left >= 0; }
};

// Reads the alpha byte, the fourth of each pixel, row by row from the top. The first inked row
// therefore fixes top, and the last one seen is left in bottom. All four bounds are inclusive.
Ink inkOf(const test::CapturingRenderer::Made& m) {
    Ink ink;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            if (m.rgba[(static_cast<size_t>(y) * m.width + x) * 4 + 3] == 0) continue;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            if (x > ink.right) ink.right = x;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
        }
    return ink;
}

// Rows of the picture that hold ink, grouped into bands separated by empty rows (lines of text).
int inkBands(const test::CapturingRenderer::Made& m) {
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < m.height; ++y) {
        bool row = false;
        for (int x = 0; x < m.width && !row; ++x) row = m.rgba[(static_cast<size_t>(y) * m.width + x) * 4 + 3] > 0;
        // Counts only the step from an empty row to an inked one, so rows with ink at 3, 4 and 9
        // give 2 bands. Text lines whose ink touches or overlaps vertically would count as one.
        if (row && !inBand) ++bands;
        inBand = row;
    }
    return bands;
}

// Labels need the renderer and the font folder in place before they are created, so SetUp arranges
// both; each test also starts with its log lines collected in logged_.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        support::resetProcess(support::kScenes);
        previousRoot_ = FileUtils::getInstance().resourceRoot();
        FileUtils::getInstance().setResourceRoot(HOLDLINE_FIXTURES "/ui_fonts");
        Director::getInstance().setRenderer(&renderer_);
        setLogSink([this](const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override {
        // The sink holds this fixture, so it is removed before the reset and before the fixture is
        // destroyed.
        setLogSink(nullptr);
        support::resetProcess(support::kScenes);
        Director::getInstance().setRenderer(nullptr);
        // The registry is shared by the whole process; fonts found under this resource root must
        // not serve a test that uses another one.
        FontRegistry::getInstance().clear();
        FileUtils::getInstance().setResourceRoot(previousRoot_);
    }

    test::CapturingRenderer renderer_;
    std::vector<std::string> logged_;
    std::string previousRoot_;
};

TEST_F(LabelTest, LineLabelIsAsLargeAsItsRenderedTextAndGrowsWithIt) {
    Label* label = Label::create("12", "Latin", 24);
    const Size two = label->getContentSize();
    EXPECT_GT(two.width, 0);
    // Line height depends on the font's own metrics, so a range is accepted: 21.6 to 38.4 for size
    // 24.
    EXPECT_GE(two.height, 24 * 0.9f);
    EXPECT_LE(two.height, 24 * 1.6f);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getTexture()->getContentSize(), two);

    label->setString("1234");
    EXPECT_EQ(label->getString(), "1234");
    // Glyph widths and edge space differ, so twice the characters need not be exactly twice as
    // wide; 1.6 leaves room for that.
    EXPECT_GT(label->getContentSize().width, two.width * 1.6f);
    EXPECT_EQ(label->getContentSize().height, two.height);

    const size_t made = renderer_.made.size();
    label->setString("1234");  // the same string is not rasterised again
    EXPECT_EQ(renderer_.made.size(), made);
}

TEST_F(LabelTest, TextIsRasterisedWhiteAndTintedByTheNodeColour) {
    auto* scene = Scene::create();
    Label* label = Label::create("Hi", "Latin", 32);
    label->setColor({255, 255, 50});
    label->setPosition(100, 100);
    scene->addChild(label);
    Director::getInstance().runWithScene(scene);

    ASSERT_FALSE(renderer_.made.empty());
    const auto& pixels = renderer_.made.back();
    bool sawInk = false;
    for (size_t i = 0; i < pixels.rgba.size(); i += 4) {
        // The colour of a fully transparent pixel never shows, so only inked pixels have to be
        // white. White matters because tinting multiplies: any other base colour would distort the
        // node's colour.
        if (pixels.rgba[i + 3] == 0) continue;
        sawInk = true;
        ASSERT_EQ(pixels.rgba[i], 255);
        ASSERT_EQ(pixels.rgba[i + 1], 255);
        ASSERT_EQ(pixels.rgba[i + 2], 255);
    }
    EXPECT_TRUE(sawInk);

    Director::getInstance().mainLoopStep();
    ASSERT_EQ(renderer_.batches.size(), 1u);
    const auto& batch = renderer_.batches[0];
    EXPECT_EQ(batch.texture, label->getTexture());
    ASSERT_EQ(batch.vertices.size(), 6u);  // the text's texture on one quad
    for (const Vertex& v : batch.vertices) EXPECT_EQ(v.color, (Color4B{255, 255, 50, 255}));
    // Centred on its position (anchor 0.5, 0.5) with its own size.
    const Size s = label->getContentSize();
    // Relies on the vertex order of the quad: the first vertex lies on the left edge and the last
    // on the top edge.
    EXPECT_FLOAT_EQ(batch.vertices[0].position.x, 100 - s.width / 2);
    EXPECT_FLOAT_EQ(batch.vertices.back().position.y, 100 + s.height / 2);
}

TEST_F(LabelTest, BoxedLabelWrapsInsideTheBoxAndTakesItsSize) {
    const std::string text = "one two three four five six seven eight";
    Label* line = Label::create(text, "Latin", 16);
    const auto lineInk = inkOf(renderer_.made.back());
    // Confirms that the unboxed text stays on one line, so the extra bands found in the box below
    // come from wrapping.
    EXPECT_EQ(inkBands(renderer_.made.back()), 1);

    Label* boxed = Label::create(text, "Latin", 16, Size(120, 160), TextAlignment::Left);
    EXPECT_EQ(boxed->getContentSize(), Size(120, 160));
    const auto& pixels = renderer_.made.back();
    EXPECT_EQ(pixels.width, 120);
    EXPECT_EQ(pixels.height, 160);
    const Ink ink = inkOf(pixels);
    ASSERT_TRUE(ink.any());
    EXPECT_LT(ink.right, 120);
    EXPECT_GE(inkBands(pixels), 3);  // far wider than 120 points on one line
    EXPECT_GT(line->getContentSize().width, 240);
    // The text starts at the top of the box.
    EXPECT_LE(ink.top, lineInk.top + 1);
}

TEST_F(LabelTest, BoxedLinesFollowTheAlignment) {
    struct Case {
        TextAlignment align;
        const char* name;
    };
    const Size box(200, 40);
    std::vector<Ink> inks;
    for (const Case& c : {Case{TextAlignment::Left, "left"}, Case{TextAlignment::Center, "centre"},
                          Case{TextAlignment::Right, "right"}}) {
        SCOPED_TRACE(c.name);
        // The returned label is not needed; creating it records the picture that the next line
        // reads.
        Label::create("abc", "Latin", 20, box, c.align);
        inks.push_back(inkOf(renderer_.made.back()));
        ASSERT_TRUE(inks.back().any());
    }
    const Ink &left = inks[0], &centre = inks[1], &right = inks[2];
    EXPECT_LE(left.left, 3);
    EXPECT_GE(right.right, 196);
    // Both bounds are inclusive, so this is one less than the count of inked columns; the
    // tolerances below absorb it. With a value of 30, centred ink should start near (200 - 30) / 2
    // = 85.
    const int width = left.right - left.left;
    EXPECT_NEAR(centre.left, (200 - width) / 2, 4);
    EXPECT_NEAR(right.right - right.left, width, 1);
}

TEST_F(LabelTest, ChineseTextFallsBackToTheCjkFont) {
    FontRegistry& fonts = FontRegistry::getInstance();
    engine::Font* latin = fonts.fontFor("Latin", 20, "Gold");
    engine::Font* cjk = fonts.fontFor("cjk", 20, "Gold");
    ASSERT_NE(latin, nullptr);
    ASSERT_NE(cjk, nullptr);
    ASSERT_NE(latin, cjk);
    // The digits alone would fit the Latin font, but a string gets one font as a whole, so a
    // single Chinese character moves all of it to the other. The result thus depends on the text
    // as well as the name.
    EXPECT_EQ(fonts.fontFor("Latin", 20, "金币 12"), cjk);
    EXPECT_EQ(fonts.fontFor("MarkerFelt-Thin", 20, "你好"), cjk);
    EXPECT_EQ(fonts.fontFor("MarkerFelt-Thin", 20, "+25"), latin);

    Label* label = Label::create("你好中文", "MarkerFelt-Thin", 20);
    EXPECT_GT(label->getContentSize().width, 40);
    EXPECT_TRUE(inkOf(renderer_.made.back()).any());
}

TEST_F(LabelTest, UnknownEmptyOrBrokenFontNamesShowInTheDefaultFont) {
    // The size under the name "default" is the yardstick: a label that fell back to another font,
    // or to none, would be unlikely to match it.
    const Size expected = Label::create("Score 10", "default", 20)->getContentSize();
    ASSERT_GT(expected.width, 0);
    for (const char* name : {"", "NoSuchFont", "Broken", "NoFile"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Label::create("Score 10", name, 20)->getContentSize(), expected);
        EXPECT_TRUE(inkOf(renderer_.made.back()).any());
    }
}

TEST_F(LabelTest, AFontFileThatWillNotOpenLogsOneLine) {
    Label::create("x", "Latin", 20);
    // Discards lines logged while the first label brought up the fonts, so the count below covers
    // the broken one alone.
    logged_.clear();
    Label::create("x", "Broken", 20);
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find("no-such-font.ttf"), std::string::npos);
    // Different text with the same font name must not log again: the failure is reported once, not
    // for each label.
    Label::create("y", "Broken", 20);
    EXPECT_EQ(logged_.size(), 1u);
}

TEST_F(LabelTest, WithoutAnyFontTheLabelStaysEmptyAndLogs) {
    // Has to happen before the first label, while the registry has yet to look for fonts.
    FileUtils::getInstance().setResourceRoot(HOLDLINE_FIXTURES "/ui_atlas");  // no fonts/ here
    Label* label = Label::create("lost", "Latin", 20);
    Label* boxed = Label::create("lost", "Latin", 20, Size(50, 30), TextAlignment::Center);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size());
    // A box fixes the size without any text being measured, so it survives the lack of a font.
    EXPECT_EQ(boxed->getContentSize(), Size(50, 30));
    EXPECT_FALSE(logged_.empty());
}

// Without drawing (the null renderer) a label makes no picture, yet measures as the drawn one
// would; drawn later by a real renderer, it rasterises then.
TEST_F(LabelTest, WithTheNullRendererTextIsMeasuredNotRasterised) {
    struct Case {
        const char* text;
        Size box;
    };
    const Case cases[] = {{"12", {}},
                          {"Game over", {}},
                          {"two\nlines", {}},
                          {"a\nb\nthird line", {}},
                          {"boxed words that wrap", {60, 80}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Director::getInstance().setRenderer(&renderer_);
        const Size drawn = Label::create(c.text, "Latin", 22, c.box, TextAlignment::Center)->getContentSize();
        Director::getInstance().setRenderer(nullptr);
        // Taken after the drawn label has made its picture, so that the later made + 1 counts the
        // measured label's picture alone.
        const size_t made = renderer_.made.size();
        Label* measured = Label::create(c.text, "Latin", 22, c.box, TextAlignment::Center);
        EXPECT_EQ(measured->getContentSize(), drawn);
        EXPECT_EQ(measured->getTexture(), nullptr);

        // Into a scene drawn by a real renderer: the picture is made at the first frame.
        Director::getInstance().setRenderer(&renderer_);
        auto* scene = Scene::create();
        scene->addChild(measured);
        Director::getInstance().runWithScene(scene);
        renderer_.batches.clear();
        Director::getInstance().mainLoopStep();
        EXPECT_EQ(renderer_.made.size(), made + 1);
        ASSERT_NE(measured->getTexture(), nullptr);
        ASSERT_EQ(renderer_.batches.size(), 1u);
        EXPECT_EQ(renderer_.batches[0].texture, measured->getTexture());
        EXPECT_EQ(measured->getContentSize(), drawn);
        // Ends this case's scene, so that the next case starts its own from a clean director.
        Director::getInstance().reset();
    }
}

TEST_F(LabelTest, EmptyStringHasNoTextureAndNoSize) {
    Label* label = Label::create("", "Latin", 20);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size());
    // Leaving the empty state must measure the text anew, not keep the zero size.
    label->setString("7");
    EXPECT_GT(label->getContentSize().width, 0);
}

TEST_F(LabelTest, TheNullRendererStillMeasures) {
    Director::getInstance().setRenderer(nullptr);
    Label* label = Label::create("1-1", "Latin", 24);
    EXPECT_GT(label->getContentSize().width, 10);
    EXPECT_TRUE(renderer_.made.empty());
}

}  // namespace
}  // namespace engine

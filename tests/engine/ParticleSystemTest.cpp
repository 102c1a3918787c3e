/*
 * Checks particle emitters from their plist description to the quads they hand to the renderer. A
 * test writes a small plist into a temporary folder or names a fixture file, creates the emitter
 * under a holder node, steps it by a fixed 1/60 s and then reads either the emitter's counters or
 * the captured batches. Fixed steps make births and deaths fall on known frames, so expected
 * counts can be worked out by hand. Renderer, resource root and data folder are process-wide
 * settings, which the fixture swaps in before each test and puts back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "LabelTestRenderer.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "support/ProcessReset.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// A particle drawn: the centre and size of its quad and its colour.
struct Drawn {
    Vec2 centre;
    float size;
    Color4B color;
};

// Turns a batch back into particles. It relies on the first vertex of each six being the
// bottom-left corner and the sixth the top-right: their midpoint is the centre and their distance
// in x the size. The colour is read from the first vertex alone.
std::vector<Drawn> particlesIn(const test::CapturingRenderer::Batch& b) {
    std::vector<Drawn> out;
    EXPECT_EQ(b.vertices.size() % 6, 0u) << "a particle is one quad of six vertices";
    // The bound k + 5 keeps an incomplete last quad from being read past the end, since the EXPECT
    // above reports a bad count without stopping.
    for (size_t k = 0; k + 5 < b.vertices.size(); k += 6) {
        const Vertex& bl = b.vertices[k];
        const Vertex& tr = b.vertices[k + 5];
        out.push_back({{(bl.position.x + tr.position.x) / 2, (bl.position.y + tr.position.y) / 2},
                       tr.position.x - bl.position.x,
                       bl.color});
    }
    return out;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        support::resetProcess(support::kScenes);
        Director::getInstance().setRenderer(&renderer_);
        previousRoot_ = FileUtils::getInstance().resourceRoot();
        FileUtils::getInstance().setResourceRoot(HOLDLINE_FIXTURES "/ui_particles");
        // Read before the temporary folder is made, so that TearDown has the earlier data
        // directory to go back to.
        previousData_ = FileUtils::getInstance().dataDirectory();
        folder_ = FileUtils::getInstance().makeTemporaryDataDirectory();
        // The picture sits beside the plists written by the tests.
        std::ifstream in(FileUtils::getInstance().fullPathForFilename("spark.png"), std::ios::binary);
        std::ofstream(folder_ + "/spark.png", std::ios::binary) << in.rdbuf();
        // The emitters under test hang from a node outside the running scene and are stepped by
        // hand, so these tests see the emitter alone; one test below runs it in the frame loop.
        holder_ = Node::create();
    }
    void TearDown() override {
        // A sink set by a test may capture that test's local variables, which are gone by now, so
        // it is taken away before the reset can log anything.
        setLogSink(nullptr);
        support::resetProcess(support::kScenes);
        // The renderer is a member of this fixture, so the director must let go of its address
        // before the fixture is destroyed.
        Director::getInstance().setRenderer(nullptr);
        FileUtils::getInstance().setResourceRoot(previousRoot_);
        FileUtils::getInstance().setDataDirectory(previousData_);
    }

    // Writes an emitter description: a quiet default (one particle a second that lives 10 s,
    // standing still, 10 points, opaque white) with `values` replacing or adding keys.
    std::string write(const std::string& name, const std::map<std::string, std::string>& values) {
        std::map<std::string, std::string> d = {
            {"duration", "<real>-1</real>"},
            {"emissionRate", "<real>1</real>"},
            {"maxParticles", "<integer>100</integer>"},
            {"particleLifespan", "<real>10</real>"},
            {"startParticleSize", "<real>10</real>"},
            {"finishParticleSize", "<real>10</real>"},
            {"startColorRed", "<real>1</real>"},
            {"startColorGreen", "<real>1</real>"},
            {"startColorBlue", "<real>1</real>"},
            {"startColorAlpha", "<real>1</real>"},
            {"finishColorRed", "<real>1</real>"},
            {"finishColorGreen", "<real>1</real>"},
            {"finishColorBlue", "<real>1</real>"},
            {"finishColorAlpha", "<real>1</real>"},
            {"textureFileName", "<string>spark.png</string>"},
        };
        // Values are complete plist elements with their type tag, such as "<real>20</real>", and
        // go into the file as they stand, so a test can also choose between integer and real.
        for (const auto& [k, v] : values) d[k] = v;
        std::string path = folder_ + "/" + name;
        std::ofstream out(path);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
        for (const auto& [k, v] : d) out << "<key>" << k << "</key>" << v << "\n";
        out << "</dict></plist>\n";
        // The stream closes when the function returns, so the file is complete before a caller
        // opens the path.
        return path;
    }
    // The emitter belongs to holder_ and the caller gets a plain pointer, which may dangle once
    // the emitter has been removed.
    ParticleSystem* add(const std::string& path) {
        ParticleSystem* p = ParticleSystem::create(path);
        holder_->addChild(p);
        return p;
    }
    // Steps every emitter n frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Works on a copy of the child list that holds references: an emitter set to remove
            // itself does so during update(), which would otherwise change the list under the loop
            // and could destroy the emitter in the middle of its own call.
            std::vector<RefPtr<Node>> emitters(holder_->getChildren().begin(), holder_->getChildren().end());
            for (const auto& e : emitters) e->update(kStep);
        }
    }
    // Draws every emitter once.
    void draw() {
        // Batches pile up in the renderer from one draw to the next, so old ones are dropped to
        // leave just this pass.
        renderer_.batches.clear();
        holder_->visit(renderer_, AffineTransform::identity(), VisitState());
    }
    // What the last emitter drew.
    std::vector<Drawn> lastDrawn() {
        draw();
        // With no particles there may be no batch at all, and back() on an empty list is
        // undefined, hence the separate empty result.
        return renderer_.batches.empty() ? std::vector<Drawn>() : particlesIn(renderer_.batches.back());
    }

    test::CapturingRenderer renderer_;
    RefPtr<Node> holder_;
    std::string previousRoot_, previousData_, folder_;
};

TEST_F(ParticleSystemTest, EmitsAtTheRateUpToTheMaximum) {
    struct Case {
        const char* rate;
        const char* max;
        int frames;
        size_t expected;
    };
    // Particles live 10 s here, so none dies and the count is rate times time: 30 a second over
    // 120 frames, or 2 s, gives 60. At 1000 a second the maximum of 5 decides instead.
    const Case cases[] = {
        {"<real>10</real>", "<integer>100</integer>", 60, 10},
        {"<real>60</real>", "<integer>100</integer>", 30, 30},
        {"<integer>30</integer>", "<integer>100</integer>", 120, 60},
        {"<real>1000</real>", "<integer>5</integer>", 60, 5},
        {"<real>0</real>", "<integer>5</integer>", 60, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " " + c.max);
        ParticleSystem* p =
            add(write("rate" + std::to_string(n++) + ".plist", {{"emissionRate", c.rate}, {"maxParticles", c.max}}));
        frames(c.frames);
        EXPECT_EQ(p->getParticleCount(), c.expected);
        EXPECT_EQ(lastDrawn().size(), c.expected);
        // Taken out so that the next case steps and draws its own emitter alone.
        p->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, ADurationStopsEmissionAndTheParticlesLiveOut) {
    ParticleSystem* p = add(write("burst.plist", {{"duration", "<real>0.5</real>"},
                                                  {"emissionRate", "<real>20</real>"},
                                                  {"particleLifespan", "<real>1</real>"}}));
    EXPECT_TRUE(p->isActive());
    // 30 frames are the whole 0.5 s of emission, and 20 a second over that time makes 10
    // particles.
    frames(30);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 10u);
    // Born every third frame from frame 3 on, each is gone 60 frames after its birth frame:
    // at frame 75 the five born up to frame 15 have died.
    frames(45);
    EXPECT_EQ(p->getParticleCount(), 5u);
    // The last particle is born at frame 30 and gone by frame 90; this brings the count to frame
    // 106.
    frames(31);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), holder_.get());  // no automatic removal unless asked
}

TEST_F(ParticleSystemTest, AutomaticRemovalHappensOnlyAfterTheLastParticle) {
    ParticleSystem* p = add(write("once.plist", {{"duration", "<real>0.1</real>"},
                                                 {"emissionRate", "<real>60</real>"},
                                                 {"particleLifespan", "<real>0.5</real>"}}));
    p->setAutoRemoveOnFinish(true);
    // Emission ends after about 6 frames, but particles live 30 frames, so at frame 10 the emitter
    // is inactive and must still be in the tree.
    frames(10);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(holder_->getChildrenCount(), 1u);
    frames(40);
    // By frame 50 the emitter may already be destroyed, so the holder is asked and p is not
    // touched.
    EXPECT_EQ(holder_->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, ForeverEmittersKeepGoingUntilStopped) {
    ParticleSystem* p =
        add(write("forever.plist", {{"emissionRate", "<real>60</real>"}, {"particleLifespan", "<real>0.25</real>"}}));
    p->setAutoRemoveOnFinish(true);
    frames(600);
    EXPECT_TRUE(p->isActive());
    // Births and deaths balance at 60 a second times 0.25 s = 15. The margin of 1 allows for a
    // particle whose death falls on the edge of a frame.
    EXPECT_NEAR(static_cast<double>(p->getParticleCount()), 15, 1);
    p->stopSystem();
    // The youngest particle has at most 15 frames left after the stop, so 20 are enough for the
    // automatic removal that an endless emitter does not reach by itself.
    frames(20);
    EXPECT_EQ(holder_->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, ResetKillsAllParticlesAndStartsAgain) {
    ParticleSystem* p =
        add(write("reset.plist", {{"duration", "<real>0.5</real>"}, {"emissionRate", "<real>60</real>"}}));
    frames(40);
    // Makes sure the reset starts from a finished emitter, one that still holds particles because
    // they live 10 s.
    ASSERT_FALSE(p->isActive());
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 0u);
    frames(10);
    // One birth a frame from the first frame on shows that the elapsed emission time was reset as
    // well; otherwise the 0.5 s would count as used up.
    EXPECT_EQ(p->getParticleCount(), 10u);
}

TEST_F(ParticleSystemTest, ParticlesMoveAlongTheAngleUnderGravity) {
    struct Case {
        const char* angle;
        float gx, gy;
        Vec2 after1s;  // 100 points/s for 1 s, plus gravity * t^2 / 2 (approximately)
    };
    // Angles run counter-clockwise from +x, so 90 is up, unlike a node's rotation, which is
    // clockwise. In the last case 100 points of rise lose 100 / 2 = 50 to gravity.
    const Case cases[] = {
        {"<real>0</real>", 0, 0, {100, 0}},          {"<real>90</real>", 0, 0, {0, 100}},
        {"<integer>180</integer>", 0, 0, {-100, 0}}, {"<real>45</real>", 0, 0, {70.71f, 70.71f}},
        {"<real>90</real>", 0, -100, {0, 50}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ParticleSystem* p = add(write("move" + std::to_string(n++) + ".plist",
                                      {{"maxParticles", "<integer>1</integer>"},
                                       {"emissionRate", "<real>60</real>"},
                                       {"speed", "<real>100</real>"},
                                       {"angle", c.angle},
                                       {"gravityx", "<real>" + std::to_string(c.gx) + "</real>"},
                                       {"gravityy", "<real>" + std::to_string(c.gy) + "</real>"}}));
        // Set before the first frame, so the single particle is born with the emitter already in
        // place.
        p->setPosition(400, 300);
        frames(60);  // born and moved in the first frame: 60 steps of 1/60 s
        const auto drawn = lastDrawn();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_NEAR(drawn[0].centre.x, 400 + c.after1s.x, 1.5f);
        // Adding gravity in steps of 1/60 s misses the exact curve by about 100 / 60 / 2 = 0.83
        // points, which the margin of 1.5 takes in.
        EXPECT_NEAR(drawn[0].centre.y, 300 + c.after1s.y, 1.5f);
        p->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, SizeAndColourMoveFromStartToFinishOverTheLife) {
    add(write("fade.plist", {{"maxParticles", "<integer>1</integer>"},
                             {"emissionRate", "<real>60</real>"},
                             {"particleLifespan", "<real>2</real>"},
                             {"startParticleSize", "<real>10</real>"},
                             {"finishParticleSize", "<real>30</real>"},
                             {"startColorGreen", "<real>0</real>"},
                             {"finishColorRed", "<real>0</real>"},
                             {"finishColorAlpha", "<real>0</real>"}}));
    frames(1);
    auto drawn = lastDrawn();
    ASSERT_EQ(drawn.size(), 1u);
    // One frame is at most 1/120 of the 2 s life, which moves the size by 20 / 120 = 0.17 and a
    // colour channel by 255 / 120 = 2.1. The margins of 0.5 and 3 cover that.
    EXPECT_NEAR(drawn[0].size, 10, 0.5f);
    EXPECT_NEAR(drawn[0].color.r, 255, 3);
    EXPECT_NEAR(drawn[0].color.g, 0, 3);
    EXPECT_NEAR(drawn[0].color.a, 255, 3);
    // With a maximum of one, no second particle can appear before the first dies at 2 s, so the
    // same one is measured again.
    frames(60);  // half its life
    drawn = lastDrawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].size, 20, 0.5f);
    EXPECT_NEAR(drawn[0].color.r, 128, 3);
    EXPECT_NEAR(drawn[0].color.g, 128, 3);
    EXPECT_NEAR(drawn[0].color.b, 255, 1);
    EXPECT_NEAR(drawn[0].color.a, 128, 3);
}

TEST_F(ParticleSystemTest, TheNodeOpacityAndColourTintTheParticles) {
    ParticleSystem* p = add(write("tint.plist", {{"emissionRate", "<real>60</real>"}}));
    p->setOpacity(128);
    p->setColor({255, 0, 0});
    frames(5);
    const std::vector<Drawn> drawn = lastDrawn();
    ASSERT_EQ(drawn.size(), 5u);  // one a frame
    // The particles themselves are opaque white, so the tint must come through unchanged and can
    // be compared exactly.
    for (const Drawn& d : drawn) EXPECT_EQ(d.color, (Color4B{255, 0, 0, 128}));
}

TEST_F(ParticleSystemTest, VariancesSpreadValuesInsideTheirRange) {
    ParticleSystem* p = add(write("spread.plist", {{"emissionRate", "<real>600</real>"},
                                                   {"maxParticles", "<integer>200</integer>"},
                                                   {"sourcePositionVariancex", "<real>50</real>"},
                                                   {"sourcePositionVariancey", "<real>20</real>"},
                                                   {"startParticleSize", "<real>10</real>"},
                                                   {"startParticleSizeVariance", "<real>4</real>"},
                                                   {"finishParticleSize", "<real>10</real>"}}));
    p->setPosition(480, 320);
    // 600 a second is 10 a frame, so 20 frames reach the maximum of 200 while none has died.
    frames(20);
    const auto drawn = lastDrawn();
    ASSERT_EQ(drawn.size(), 200u);
    float minX = 1e9f, maxX = -1e9f, minS = 1e9f, maxS = -1e9f;
    for (const Drawn& d : drawn) {
        EXPECT_LE(std::fabs(d.centre.x - 480), 50.01f);
        EXPECT_LE(std::fabs(d.centre.y - 320), 20.01f);
        // The start size is 10 plus or minus 4, so 6 to 14. Sizes also drift towards the finish
        // size of 10, but by at most 4 * 20 / 600 = 0.13 in these frames, well inside the margin.
        EXPECT_GE(d.size, 6 - 0.5f);
        EXPECT_LE(d.size, 14 + 0.5f);
        minX = std::min(minX, d.centre.x), maxX = std::max(maxX, d.centre.x);
        minS = std::min(minS, d.size), maxS = std::max(maxS, d.size);
    }
    // 200 draws really spread over the range.
    EXPECT_LT(minX, 480 - 35);
    EXPECT_GT(maxX, 480 + 35);
    EXPECT_LT(minS, 8);
    EXPECT_GT(maxS, 12);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    const std::string path = write("seeded.plist", {{"emissionRate", "<real>120</real>"},
                                                    {"speed", "<real>50</real>"},
                                                    {"speedVariance", "<real>40</real>"},
                                                    {"angleVariance", "<real>180</real>"}});
    ParticleSystem* a = add(path);
    ParticleSystem* b = add(path);
    // Both emitters are seeded before their first frame, so that no particle is born from unseeded
    // values.
    a->setRandomSeed(7);
    b->setRandomSeed(7);
    frames(30);
    draw();
    ASSERT_EQ(renderer_.batches.size(), 2u);
    const auto& va = renderer_.batches[0].vertices;
    const auto& vb = renderer_.batches[1].vertices;
    ASSERT_EQ(va.size(), vb.size());
    // Two empty batches would be equal too and prove nothing.
    ASSERT_FALSE(va.empty());
    for (size_t k = 0; k < va.size(); ++k) ASSERT_EQ(va[k].position, vb[k].position) << k;
    // And a different seed gives different particles.
    b->resetSystem();
    a->resetSystem();
    a->setRandomSeed(7);
    b->setRandomSeed(8);
    frames(10);
    draw();
    EXPECT_NE(renderer_.batches[0].vertices[0].position, renderer_.batches[1].vertices[0].position);
}

TEST_F(ParticleSystemTest, TheFixtureLoadsWithItsPictureAndBlending) {
    // A bare name is looked up under the fixture resource root, unlike the full paths that write()
    // returns.
    ParticleSystem* p = add("burst.plist");
    EXPECT_EQ(p->getDuration(), 0.5f);
    EXPECT_EQ(p->getEmissionRate(), 20.0f);
    EXPECT_EQ(p->getTotalParticles(), 50u);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 8);
    frames(10);
    draw();
    ASSERT_EQ(renderer_.batches.size(), 1u);
    EXPECT_EQ(renderer_.batches[0].blend, BlendFunc::ADDITIVE);
    EXPECT_EQ(renderer_.batches[0].texture, p->getTexture());
    EXPECT_EQ(renderer_.batches[0].vertices.size(), 6 * p->getParticleCount());

    add(write("normal.plist", {{"blendAdditive", "<false/>"}, {"emissionRate", "<real>60</real>"}}));
    // The fixture's emitter is still on the holder and draws first, so the new one is batch 1. At
    // 60 a second it has particles to draw after two frames.
    frames(2);
    draw();
    ASSERT_EQ(renderer_.batches.size(), 2u);
    EXPECT_EQ(renderer_.batches[1].blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

TEST_F(ParticleSystemTest, BadDescriptionsGiveAnEmitterThatDoesNothing) {
    std::vector<std::string> logged;
    // The sink fills a local vector by reference; TearDown removes it even when an ASSERT leaves
    // the test early.
    setLogSink([&](const std::string& line) { logged.push_back(line); });
    for (const char* name : {"broken.plist", "no-such-emitter.plist"}) {
        SCOPED_TRACE(name);
        logged.clear();
        ParticleSystem* p = add(name);
        ASSERT_NE(p, nullptr);
        // Exactly one line is expected for each bad description, so a failure that is reported
        // twice fails here as well.
        EXPECT_EQ(logged.size(), 1u);
        EXPECT_FALSE(p->isActive());
        frames(30);
        EXPECT_EQ(p->getParticleCount(), 0u);
    }
    logged.clear();
    ParticleSystem* p = add("missing_texture.plist");
    EXPECT_EQ(logged.size(), 1u);  // the picture
    // Losing the picture does not stop emission: particles are counted as usual, and it is the
    // drawing that sends nothing.
    frames(10);
    EXPECT_GT(p->getParticleCount(), 0u);
    renderer_.batches.clear();
    p->visit(renderer_, AffineTransform::identity(), VisitState());
    EXPECT_TRUE(renderer_.batches.empty());
}

TEST_F(ParticleSystemTest, TheFrameLoopDrivesEmittersInTheRunningSceneOnly) {
    const std::string path =
        write("loop.plist", {{"emissionRate", "<real>60</real>"}, {"particleLifespan", "<real>0.5</real>"}});
    auto* scene = Scene::create();
    ParticleSystem* running = ParticleSystem::create(path);
    scene->addChild(running);
    // This emitter hangs from holder_, which is not part of the running scene, so the main loop
    // should neither step nor draw it.
    ParticleSystem* offstage = add(path);
    Director::getInstance().runWithScene(scene);
    for (int i = 0; i < 120; ++i) Director::getInstance().mainLoopStep(kStep);
    // 60 a second, each living half a second: 30 alive after two seconds of frames.
    EXPECT_NEAR(static_cast<double>(running->getParticleCount()), 30, 1);
    EXPECT_EQ(offstage->getParticleCount(), 0u);
    renderer_.batches.clear();
    Director::getInstance().mainLoopStep(kStep);
    // One step draws the running scene once, so a second batch would mean that the emitter outside
    // it was drawn too.
    ASSERT_EQ(renderer_.batches.size(), 1u);
    EXPECT_EQ(renderer_.batches[0].vertices.size(), 6 * running->getParticleCount());
}

}  // namespace
}  // namespace engine

// The desktop window on a real X server (Xvfb, no window manager), driven by made-up SDL events
// and read back by its pixels: the picture always fills the window's real size, keeps its 3:2
// shape with black bars in a window of another shape, follows F11 into fullscreen and back, and
// a click lands where the letterboxed picture shows the button.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/Dump.h"
#include "support/Files.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using support::slurp;

namespace {

constexpr int kScreenW = 1280, kScreenH = 800;  // the X server's screen: F11's size

struct Rgb {
    int r, g, b;
};

// A screenshot of the window, read back as RGB.
struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    bool load(const fs::path& file) {
        SDL_Surface* raw = IMG_Load(file.string().c_str());
        if (!raw) return false;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(raw);
        if (!s) return false;
        width = s->w;
        height = s->h;
        rgb.resize(static_cast<size_t>(width) * height * 3);
        for (int y = 0; y < height; ++y)
            std::memcpy(&rgb[static_cast<size_t>(y) * width * 3], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(width) * 3);
        SDL_FreeSurface(s);
        return true;
    }
    Rgb at(int x, int y) const {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // True when every pixel of the columns [x0, x1) is black.
    bool blackColumns(int x0, int x1) const {
        for (int y = 0; y < height; ++y)
            for (int x = x0; x < x1; ++x)
                if (Rgb c = at(x, y); c.r + c.g + c.b > 24) return false;
        return true;
    }
    // The pixel under design point (x, y) of a picture letterboxed at 3:2 into this shot.
    Rgb atDesign(float x, float y) const {
        const float scale = std::min(width / 960.0f, height / 640.0f);
        const float left = (width - 960 * scale) / 2, top = (height - 640 * scale) / 2;
        return at(static_cast<int>(left + x * scale), static_cast<int>(top + (640 - y) * scale));
    }
};

bool near(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 60; }

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = support::freshTestFolder("window");
        // scripts/setup installs Xvfb: without it this test cannot show anything, so it fails.
        ASSERT_EQ(std::system("command -v Xvfb > /dev/null"), 0) << "Xvfb is missing: run scripts/setup";
        const std::string cmd = "Xvfb -displayfd 1 -screen 0 " + std::to_string(kScreenW) + "x" +
                                std::to_string(kScreenH) + "x24 -nolisten tcp > " + (dir / "display").string() +
                                " 2> " + (dir / "xvfb.log").string() + " & echo $! > " + (dir / "xvfb.pid").string();
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        // The server writes its display number once it takes connections.
        for (int i = 0; i < 200 && display.empty(); ++i) {
            std::string text = slurp(dir / "display");
            if (!text.empty() && text.back() == '\n') display = ":" + text.substr(0, text.size() - 1);
            if (display.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_FALSE(display.empty()) << slurp(dir / "xvfb.log");
    }
    void TearDown() override {
        const std::string pid = slurp(dir / "xvfb.pid");
        if (const int n = std::atoi(pid.c_str()); n > 0) ::kill(n, SIGTERM);
        fs::remove_all(dir);
    }
    // The game in a window on the server, with the events of `events`; shots and dumps every 10 steps.
    int runWindow(const std::string& events) {
        std::ofstream(dir / "events.txt") << events;
        return support::GameProcess(dir / "window.log")
            .env("DISPLAY", display)
            .env("SDL_VIDEODRIVER", "x11")
            .run({"--assets", HOLDLINE_ASSETS, "--lang", "en", "--data-dir", (dir / "data").string(), "--sdl-events",
                  (dir / "events.txt").string(), "--screenshot", (dir / "shots").string(), "--every", "10",
                  "--dump-every", "10", "--dump-dir", (dir / "dumps").string()})
            .status;
    }
    Shot shot(int step) {
        Shot s;
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", step);
        EXPECT_TRUE(s.load(dir / "shots" / name)) << name;
        return s;
    }
    std::string sceneAt(int step) {
        char name[32];
        std::snprintf(name, sizeof name, "step-%06d.json", step);
        const support::Dump dump = support::Dump::read(dir / "dumps" / name);
        if (dump.scene().empty()) return "no dump at step " + std::to_string(step);
        return dump.scene();
    }
    fs::path dir;
    std::string display;
};

}  // namespace

TEST_F(WindowTest, ThePictureFillsTheRealWindowLetterboxedThroughResizeAndFullscreen) {
    // The title leaves for the main menu after half a second. Then: the window is made wider than
    // 3:2, a click on the left part of START (design (760, 120), which an exact fit would put
    // 70 points left of the button), Esc back from the difficulty screen, F11 and F11 again.
    const std::string events =
        "40 resize 1200 600\n"
        "70 mouse-down 862 487\n72 mouse-up 862 487\n"
        "100 key escape\n"
        "120 key f11\n"
        "160 key f11\n"
        "200 quit\n";
    ASSERT_EQ(runWindow(events), 0) << slurp(dir / "window.log");

    // The main menu at 960 x 640: exit top left (red), start (green) and more games (blue), each
    // probed beside its words.
    const Shot first = shot(30);
    ASSERT_EQ(first.width, 960);
    ASSERT_EQ(first.height, 640);
    const float kProbes[3][2] = {{24, 589}, {770, 140}, {770, 45}};
    const Rgb red = first.atDesign(24, 589), green = first.atDesign(770, 140), blue = first.atDesign(770, 45);
    ASSERT_TRUE(red.r > 2 * red.g && green.g > 2 * green.r && blue.b > 2 * blue.r)
        << "the probes are on the buttons' colours: " << red.r << "," << red.g << "," << red.b << " " << green.r << ","
        << green.g << "," << green.b << " " << blue.r << "," << blue.g << "," << blue.b;
    struct Stage {
        int step;
        int width, height;
        int bar;  // black columns on each side
        const char* what;
    };
    for (const Stage& s :
         {Stage{60, 1200, 600, 150, "resized to 1200 x 600"}, Stage{150, kScreenW, kScreenH, 40, "fullscreen"},
          Stage{190, 1200, 600, 150, "back from fullscreen"}}) {
        SCOPED_TRACE(s.what);
        const Shot now = shot(s.step);
        ASSERT_EQ(now.width, s.width);
        ASSERT_EQ(now.height, s.height);
        EXPECT_TRUE(now.blackColumns(0, s.bar)) << "the left bar";
        EXPECT_TRUE(now.blackColumns(s.width - s.bar, s.width)) << "the right bar";
        EXPECT_FALSE(now.blackColumns(s.bar, s.bar + 4)) << "the picture starts right after the bar";
        // Each button where the letterboxed picture puts it, in its own colour: nothing is cut
        // off or stretched, the top row is the picture's top.
        for (const auto& p : kProbes) {
            const Rgb was = first.atDesign(p[0], p[1]), is = now.atDesign(p[0], p[1]);
            EXPECT_TRUE(near(was, is)) << "design (" << p[0] << ", " << p[1] << "): " << was.r << "," << was.g << ","
                                       << was.b << " became " << is.r << "," << is.g << "," << is.b;
        }
    }
    EXPECT_EQ(sceneAt(60), "MainMenuScene");
    EXPECT_EQ(sceneAt(90), "TypeScene") << "the click lands on START where the letterbox shows it";
    EXPECT_EQ(sceneAt(110), "MainMenuScene") << "Esc does what BACK does";
}

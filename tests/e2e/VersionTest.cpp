// holdline --version: the project's version, then each library with the version this system has.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace {

// Runs the executable with `args`; its standard output, and the exit status in `status`.
std::string output(const std::string& args, int& status) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("holdline-version-" + std::to_string(::getpid()) + ".txt");
    const support::Outcome o = support::GameProcess(out).dropErrors().run(args);
    std::filesystem::remove(out);
    status = o.status;
    return o.output;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
}

}  // namespace

TEST(VersionTest, NamesTheGameAndEachLibraryWithItsVersion) {
    int status = -1;
    const std::vector<std::string> got = lines(output("--version", status));
    ASSERT_EQ(status, 0);
    ASSERT_EQ(got.size(), 8u);
    // the first line is "holdline VERSION" or "holdline VERSION (commit C)"
    const std::string head = std::string("holdline ") + HOLDLINE_PROJECT_VERSION;
    EXPECT_TRUE(got[0] == head || got[0].rfind(head + " (commit ", 0) == 0) << got[0];
    const std::vector<std::string> libraries = {
        std::string("SDL2 ") + EXPECT_SDL2,         std::string("SDL2_image ") + EXPECT_SDL2_IMAGE,
        std::string("SDL2_ttf ") + EXPECT_SDL2_TTF, std::string("SDL2_mixer ") + EXPECT_SDL2_MIXER,
        std::string("Box2D ") + EXPECT_BOX2D,       std::string("SQLite ") + EXPECT_SQLITE,
        std::string("pugixml ") + EXPECT_PUGIXML};
    for (size_t i = 0; i < libraries.size(); ++i) EXPECT_EQ(got[i + 1], libraries[i]);
}

TEST(VersionTest, GoesAloneWithOtherOptionsAndStartsNoGame) {
    // --version answers at once, whatever else is given; a bad option still fails first
    int status = -1;
    const std::string text = output("--version --level 3", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text.rfind("holdline ", 0), 0u) << text;
    output("--version --level 99", status);
    EXPECT_NE(status, 0);
}

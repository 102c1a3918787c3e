/*
 * Moves whole files between disk and strings in binary mode, so bytes stay unchanged, and prepares
 * a folder for each test.
 */
#include "Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace support {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::filesystem::path freshTestFolder(const std::string& tag) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A "/" left in the name would split it into nested folders.
    std::replace(name.begin(), name.end(), '/', '-');
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("holdline-" + tag + "-" + std::to_string(::getpid()) + "-" + name);
    // Leftovers can exist when a process id is reused or a test asks twice with one tag.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace support

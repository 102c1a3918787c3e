/*
 * Builds the version report by appending to one string, with the dotted overloads turning each
 * library's numbers, whether filled into a struct or returned by pointer, into the same
 * major.minor.patch form.
 */
#include "VersionText.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <sqlite3.h>

#include <pugixml.hpp>

namespace {

std::string dotted(int major, int minor, int patch) {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

// Reads through the pointer without a null check and does not free it, since the SDL libraries own
// the structs they return.
std::string dotted(const SDL_version* v) { return dotted(v->major, v->minor, v->patch); }

}  // namespace

std::string versionText(const std::string& version, const std::string& commit) {
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    // An empty commit drops the whole parenthesis.
    std::string text = "holdline " + version + (commit.empty() ? "" : " (commit " + commit + ")") + "\n";
    text += "SDL2 " + dotted(&sdl) + "\n";
    text += "SDL2_image " + dotted(IMG_Linked_Version()) + "\n";
    text += "SDL2_ttf " + dotted(TTF_Linked_Version()) + "\n";
    text += "SDL2_mixer " + dotted(Mix_Linked_Version()) + "\n";
#ifdef HOLDLINE_BOX2D_VERSION
    // Adjacent literals are joined here, so the macro must be a quoted string.
    text += "Box2D " HOLDLINE_BOX2D_VERSION "\n";
#else
    text += "Box2D " + dotted(b2_version.major, b2_version.minor, b2_version.revision) + "\n";
#endif
    text += "SQLite " + std::string(sqlite3_libversion()) + "\n";
    // pugixml keeps its version as major * 1000 + minor * 10 + patch (1130 is 1.13), or major * 100 + minor before 1.10
    const int pugi = PUGIXML_VERSION;
    // The patch digit is dropped: 1141 gives 1141 / 1000 = 1 and 141 / 10 = 14, so 1.14.
    text += pugi >= 1000 ? "pugixml " + std::to_string(pugi / 1000) + "." + std::to_string(pugi % 1000 / 10) + "\n"
                         : "pugixml " + std::to_string(pugi / 100) + "." + std::to_string(pugi % 100) + "\n";
    return text;
}

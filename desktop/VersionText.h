// The text of --version: the game's version and the libraries it runs on.
#pragma once

#include <string>

// "holdline VERSION (commit C)" then one "NAME VERSION" line per library, the SDL ones and SQLite
// as loaded at run time (what the player's system provides), Box2D and pugixml as built
// (pugixml has no version at run time, and Box2D's is out of date).
std::string versionText(const std::string& version, const std::string& commit);

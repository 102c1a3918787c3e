// While the player's progress cannot be saved (a read-only folder, a full disk, a folder where
// the settings file belongs), a line at the top of every screen says so and why; it goes again
// once a write gets through.
#pragma once

#include <string>

namespace SaveNotice {

// The tag of the notice (a dark band holding its label) on the running scene.
inline constexpr int kTag = 0x5a7e;

// Watches the settings store on the UI clock (it runs over paused screens too) from now until
// the director is reset.
void start();
// The line the player reads, in the text table's language, for a problem the store gave ("the
// disk is full"); a reason the table does not know reads as a file that cannot be written.
std::string textFor(const std::string& problem);
// Puts the notice on the running scene, takes it off or changes its text, as the store's
// problem now is (start() calls this every frame).
void update();

}  // namespace SaveNotice

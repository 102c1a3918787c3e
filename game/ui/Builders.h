// The small builders every screen of the game uses: a sprite of a sheet frame at a point, a
// button of two sheet frames, a menu whose items keep their parent's coordinates, a number in an
// atlas font, and numbers as text.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/ui/MenuItem.h"

namespace engine {
class LabelAtlas;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

// A sprite of the shared sheets' frame `frame`, placed at `at`.
engine::Sprite* frameAt(const std::string& frame, const engine::Vec2& at);
// A button centred on `at` whose normal and pressed images are sheet frames, with its tag.
engine::MenuItemSprite* frameButton(const std::string& normal, const std::string& pressed, const engine::Vec2& at,
                                    int tag, engine::MenuItem::Handler handler);
// The same button with the point `anchor` of its box (0..1 each way) placed at `at`.
engine::MenuItemSprite* frameButton(const std::string& normal, const std::string& pressed, const engine::Vec2& anchor,
                                    const engine::Vec2& at, int tag, engine::MenuItem::Handler handler);
// A menu at the origin of its parent: its items are placed in the parent's space.
engine::Menu* menuAtOrigin(std::initializer_list<engine::MenuItem*> items);
// `value` in decimal, drawn with the atlas `atlas` of w x h glyphs from '.' on, with its point
// `anchor` (0..1 each way) placed at `at`.
engine::LabelAtlas* atlasNumber(int value, const std::string& atlas, int w, int h, const engine::Vec2& anchor,
                                const engine::Vec2& at);
// `value` in decimal ("-12", "0", "2000").
std::string intText(int value);
// A count of seconds as hours, minutes and seconds ("00:02:30"); past 99 hours the hours grow.
std::string clockText(int seconds);
// Presses `item` as a tap would, if a tap could now: the item and its menu enabled and both
// shown (a tutorial that disables BACK also takes Esc away). True when it was pressed.
bool pressIfLive(engine::MenuItem* item);

// A line or box of text in a TrueType font, shown as a sprite.
//
// The font name goes through the FontRegistry (fonts/fontmap.txt); an empty or unknown name uses
// the default font, and a text with characters the font lacks (Chinese) uses the cjk font. The
// text is UTF-8. It is rasterised white and tinted by the node colour (setColor), so a colour
// change costs nothing; a new string is rasterised again.
//
// Without a box the content size is the size of the rendered line(s). With a box the content
// size is the box: the text wraps at the box width (LineBreaker: no line starts with closing
// punctuation), its lines are aligned left, centred or right, it starts at the top of the box
// and what falls below the box is cut off.
//
// With the null renderer the label only measures its text (content size as above) and makes no
// picture: headless runs without drawing never rasterise. Should it later be drawn by a real
// renderer, it rasterises then. When no font can be opened at all the label logs one line and
// stays empty.
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/text/FontBackend.h"
#include "engine/text/TextAlignment.h"

namespace engine {

class Label : public Sprite {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize, const Size& box,
                         TextAlignment align);
    ~Label() override;

    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& box,
              TextAlignment align);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    const Size& getDimensions() const { return box_; }
    TextAlignment getAlignment() const { return align_; }

    // The size `text` takes in this font as a label draws it: the widest line and the height of
    // all lines, wrapped at `wrapWidth` (0: only at line feeds). Zero when no font opens.
    static Size measureText(const std::string& text, const std::string& fontName, float fontSize, float wrapWidth);

    void draw(Renderer& renderer, const AffineTransform& world, const VisitState& state) override;

protected:
    Label() = default;

private:
    // Renders the text into a new texture and shows it (only measures it for the null renderer).
    void rasterise();
    // Sets the content size the rendered text would have, without rendering it.
    void measure(Font* font);

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size box_;  // zero: no box
    TextAlignment align_ = TextAlignment::Left;
    bool pictureDue_ = false;  // measured for the null renderer; rasterise before drawing
};

}  // namespace engine

/*
 * Turns a string into a texture for the sprite base to draw, or only into a content size while the
 * renderer is absent or null. init and setString both end in rasterise, which picks the font,
 * renders the text, lays boxed text into a buffer the size of the box and uploads it. Each way out
 * of rasterise sets the texture, to null where there is no picture, so the picture of an earlier
 * string never stays up. pictureDue_ carries postponed work: rasterise sets it when it has only
 * measured, and draw tests it before handing over to the sprite.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/LineBreaker.h"

namespace engine {

namespace {
// Both sides must be positive: a box of 200 x 0 counts as none, so its text is neither wrapped nor
// clipped.
bool hasBox(const Size& box) { return box.width > 0 && box.height > 0; }

// Rounds to the nearest whole size and never goes below 1: 12.5 gives 13, 0.3 gives 1.
int fontSizeFor(float points) { return std::max(1, static_cast<int>(std::lround(points))); }

// The returned function refers to the backend and the font without owning them, so it must not
// outlive either.
LineBreaker::Measure measureIn(FontBackend& fonts, Font* font) {
    return [&fonts, font](const std::string& piece) { return static_cast<float>(fonts.textWidth(font, piece)); };
}

// Copies rendered text into `out` (width `outW`, height `outH`) at (x, y), clipping.
void blit(const TextImage& image, std::vector<uint8_t>& out, int outW, int outH, int x, int y) {
    for (int row = 0; row < image.height; ++row) {
        int dy = y + row;
        // Rows outside the buffer are skipped one by one; this is what cuts off text taller than
        // its box.
        if (dy < 0 || dy >= outH) continue;
        // Source rows are taken as tightly packed, four bytes per pixel.
        const uint8_t* src = image.rgba.data() + static_cast<size_t>(row) * image.width * 4;
        for (int col = 0; col < image.width; ++col) {
            int dx = x + col;
            // dx is negative when centred or right-aligned text is wider than the box.
            if (dx < 0 || dx >= outW) continue;
            // Pixels are replaced, not blended. With outW 100, the pixel at (3, 2) starts at byte
            // (2 * 100 + 3) * 4 = 812.
            std::copy_n(src + col * 4, 4, &out[(static_cast<size_t>(dy) * outW + dx) * 4]);
        }
    }
}
}  // namespace

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createWithInit(new Label(), text, fontName, fontSize, Size(), TextAlignment::Left);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, const Size& box,
                     TextAlignment align) {
    return createWithInit(new Label(), text, fontName, fontSize, box, align);
}

Label::~Label() = default;

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, const Size& box,
                 TextAlignment align) {
    Sprite::init();
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    box_ = box;
    align_ = align;
    // Must come last, as it reads all the fields set above.
    rasterise();
    return true;
}

void Label::setString(const std::string& text) {
    // An unchanged string keeps its texture, so setting the same text every frame costs one
    // comparison.
    if (text == text_) return;
    text_ = text;
    rasterise();
}

// Uses the same font lookup and size rounding as rasterise, but needs neither a label nor a
// renderer.
Size Label::measureText(const std::string& text, const std::string& fontName, float fontSize, float wrapWidth) {
    Font* font = FontRegistry::getInstance().fontFor(fontName, fontSizeFor(fontSize), text);
    if (!font || text.empty()) return {};
    FontBackend& fonts = FontRegistry::getInstance().backend();
    const LineBreaker::Measure measure = measureIn(fonts, font);
    // Without a wrap width the limit is so large that in practice only line feeds split the text.
    const std::vector<std::string> lines = wrapWidth > 0 ? LineBreaker::breakLines(text, wrapWidth, measure)
                                                         : LineBreaker::breakLines(text, 1e9f, measure);
    float widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, measure(line));
    // Every line counts one full line skip: three lines at a skip of 20 are 60 high.
    return {widest, static_cast<float>(fonts.lineSkip(font) * static_cast<int>(lines.size()))};
}

void Label::rasterise() {
    const bool boxed = hasBox(box_);
    // The size to keep when there is no picture: a boxed label still fills its box, a box-less one
    // shrinks to zero.
    const Size empty = boxed ? box_ : Size();
    const int size = fontSizeFor(fontSize_);
    Font* font = FontRegistry::getInstance().fontFor(fontName_, size, text_);
    // Empty text is an ordinary state and clears the picture silently; only a missing font is
    // logged.
    if (!font || text_.empty()) {
        if (!font) log("label: no font for \"%s\"; the text \"%s\" is not shown", fontName_.c_str(), text_.c_str());
        setTexture(nullptr);
        setContentSize(empty);
        return;
    }
    Renderer* renderer = Director::getInstance().getRenderer();
    // Assigned anew on each pass that gets this far, so the first pass with a real renderer also
    // clears the flag.
    pictureDue_ = !renderer || renderer->isNull();
    if (pictureDue_) {
        setTexture(nullptr);
        measure(font);
        return;
    }
    FontBackend& fonts = FontRegistry::getInstance().backend();
    TextImage image;
    bool rendered = false;
    if (boxed) {
        // The alignment is set on the font, not passed to render, so it has to precede that call.
        fonts.setLineAlignment(font, align_);
        // Our own line breaks; the font only splits at the line feeds.
        const std::string lines = LineBreaker::wrap(text_, box_.width, measureIn(fonts, font));
        rendered = fonts.render(font, lines, true, image);
    } else {
        // A line break in a box-less label still starts a new line.
        rendered = fonts.render(font, text_, text_.find('\n') != std::string::npos, image);
    }
    if (!rendered) {
        log("label: cannot render \"%s\" (%s)", text_.c_str(), fonts.lastError().c_str());
        setTexture(nullptr);
        setContentSize(empty);
        return;
    }
    int w = image.width, h = image.height;
    std::vector<uint8_t> pixels;
    if (boxed) {
        // Rounded up so the texture covers a fractional box: a width of 100.5 needs 101 pixels.
        w = std::max(1, static_cast<int>(std::ceil(box_.width)));
        h = std::max(1, static_cast<int>(std::ceil(box_.height)));
        // Zero bytes are transparent pixels, which leaves the area around the text clear. The
        // buffer must have its full size before blit, which indexes into it by w and h.
        pixels.assign(static_cast<size_t>(w) * h * 4, 0);
        // Places the rendered block as a whole; the font has already aligned the lines inside it.
        // A block 120 wide in a box of 200 starts at 0, 40 or 80 for left, centre or right.
        int x = align_ == TextAlignment::Left     ? 0
                : align_ == TextAlignment::Center ? (w - image.width) / 2
                                                  : w - image.width;
        blit(image, pixels, w, h, x, 0);
    } else {
        pixels = std::move(image.rgba);  // the rendered text is the texture as it stands
    }

    auto backend = renderer->createTexture(w, h, pixels.data());
    if (!backend) {
        log("label: the renderer made no texture for \"%s\"", text_.c_str());
        setTexture(nullptr);
        // The text was rendered, so its size is known and the label keeps it even without a
        // texture.
        setContentSize(boxed ? box_ : Size(static_cast<float>(w), static_cast<float>(h)));
        return;
    }
    setTexture(Texture2D::create(std::move(backend), w, h));
    // Set after the texture, so that the exact box wins over the rounded-up pixel size.
    if (boxed) setContentSize(box_);
}

void Label::measure(Font* font) {
    if (hasBox(box_)) {
        setContentSize(box_);
        return;
    }
    // A line break starts a new line; the lines stand one line skip apart.
    FontBackend& fonts = FontRegistry::getInstance().backend();
    int width = 0, lines = 0;
    // Counts line feeds rather than lines, as the break leaves before the increment. "a\nbb\n" has
    // the pieces "a", "bb" and "", ends with lines at 2 and is three line skips high.
    for (size_t start = 0;; ++lines) {
        const size_t end = text_.find('\n', start);
        const std::string line = text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) width = std::max(width, fonts.textWidth(font, line));
        if (end == std::string::npos) break;
        // After a feed at the very end, start equals the text length, for which substr gives an
        // empty piece.
        start = end + 1;
    }
    // A single line takes the font height; the line skip counts only once there is a feed.
    int height = fonts.height(font);
    if (lines > 0) height = (lines + 1) * fonts.lineSkip(font);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
}

void Label::draw(Renderer& renderer, const AffineTransform& world, const VisitState& state) {
    // Runs before the sprite draws, so the picture is there in the same frame. rasterise asks the
    // director for its renderer; if that one is still null, the flag stays set and the next draw
    // tries again.
    if (pictureDue_ && !renderer.isNull()) rasterise();
    Sprite::draw(renderer, world, state);
}

}  // namespace engine

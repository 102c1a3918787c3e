// The asset pack against assets/manifest.txt: every name the game loads must exist the way
// the game asks for it. Each test checks one rule and reports every offending name at once,
// so one run shows the whole list of what is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the manifest into requirements and checks them against the assets folder. The manifest and
// the catalogue of sheet frames are built on first use and shared by the tests, which pick the
// requirement kinds they check, collect problem strings and hand them to expectNone. Bytes go from
// readFile to the image, plist, text-table and font-map parsers, which answer bad input with an
// empty or unparsed result, so the calling test decides what to report. The AssetChecks suite runs
// the same helpers on small literals with planted faults and reads no asset.
const fs::path kAssets = HOLDLINE_ASSETS;

// ------------------------------------------------------------------ small readers

// Reads a whole file as bytes; empty when it is missing.
std::string readFile(const fs::path& path) {
    // Binary mode keeps CR LF pairs and picture bytes unchanged; parseTextTable and imageSize
    // depend on that.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// One requirement line of the manifest.
struct Requirement {
    // Counted from 1, comment and blank lines included, so it matches what an editor shows.
    int line = 0;
    std::string kind;
    std::vector<std::string> args;
};

// Parses the manifest text: one requirement a line, '#' comments, blank lines ignored.
std::vector<Requirement> parseManifest(const std::string& text) {
    std::vector<Requirement> out;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // The comment is cut before the words are split, so a requirement may carry a trailing '#'
        // remark.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        Requirement r;
        r.line = number;
        // Fails on a line with no word left, which is how blank and comment-only lines drop out. A
        // CR at the line end is whitespace to >>, so it never becomes part of an argument.
        if (!(words >> r.kind)) continue;
        for (std::string w; words >> w;) r.args.push_back(w);
        out.push_back(std::move(r));
    }
    return out;
}

// Parsed once, on the first call, then the same vector is returned by reference. A missing file
// gives an empty vector, which EveryLineIsWellFormed turns into a failure.
const std::vector<Requirement>& manifest() {
    static const std::vector<Requirement> m = parseManifest(readFile(kAssets / "manifest.txt"));
    return m;
}

// The requirements of one kind.
std::vector<Requirement> requirements(const std::string& kind) {
    // Returns copies in manifest order; an unknown kind gives an empty vector, so a loop over it
    // checks nothing.
    std::vector<Requirement> out;
    for (const auto& r : manifest())
        if (r.kind == kind) out.push_back(r);
    return out;
}

// Formats a series pattern the way the game does (plain "%d"); nullopt unless the pattern
// holds exactly one "%d" and no other conversion.
std::optional<std::string> formatSeries(const std::string& pattern, int i) {
    // The first '%' must start "%d", which turns away "%02d", and a second '%' anywhere after it
    // is refused too, "%%" included.
    size_t first = pattern.find('%');
    if (first == std::string::npos || pattern.compare(first, 2, "%d") != 0) return std::nullopt;
    if (pattern.find('%', first + 2) != std::string::npos) return std::nullopt;
    char buf[512];
    // The two halves go in as %s arguments, so manifest text is never itself used as a format. The
    // number is not padded: "blood_00%d.png" with 10 gives "blood_0010.png". Names beyond 511
    // characters are cut.
    std::snprintf(buf, sizeof buf, "%s%d%s", pattern.substr(0, first).c_str(), i, pattern.substr(first + 2).c_str());
    return std::string(buf);
}

// Pixel size of a PNG (IHDR) or JPEG (first SOF marker); nullopt when the bytes are neither.
struct Size {
    int w = 0, h = 0;
};
// Looks only at header bytes, so a picture whose pixel data is damaged still gets a size.
std::optional<Size> imageSize(const std::string& b) {
    // Going through unsigned char keeps bytes from 0x80 up positive; with a signed char they would
    // spoil the shifts and the marker comparisons.
    auto u8 = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(b[i])); };
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    // The IHDR chunk comes first in a PNG: its type at offset 12, width at 16 and height at 20,
    // both big-endian, hence the minimum of 24 bytes.
    if (b.size() >= 24 && b.compare(0, 8, kPng, 8) == 0 && b.compare(12, 4, "IHDR") == 0) {
        auto be32 = [&](size_t i) { return int(u8(i) << 24 | u8(i + 1) << 16 | u8(i + 2) << 8 | u8(i + 3)); };
        return Size{be32(16), be32(20)};
    }
    if (b.size() >= 4 && u8(0) == 0xFF && u8(1) == 0xD8) {
        size_t i = 2;
        // Walks the segments from the one after SOI. The bound keeps i + 8, the last byte a SOF
        // read touches, inside the data, so a truncated file falls through to nullopt.
        while (i + 9 < b.size()) {
            if (u8(i) != 0xFF) return std::nullopt;
            unsigned marker = u8(i + 1);
            // Extra 0xFF bytes may pad the space before a marker; step over one and look again.
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            size_t len = u8(i + 2) << 8 | u8(i + 3);
            // C4, C8 and CC lie in the SOF range but are not frame headers (C4 holds Huffman
            // tables), so reading a size from them would give nonsense.
            bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            // After marker, length and one precision byte a SOF stores height first, then width,
            // so the reads are in swapped order.
            if (sof) return Size{int(u8(i + 7) << 8 | u8(i + 8)), int(u8(i + 5) << 8 | u8(i + 6))};
            // The length counts its own two bytes but not the two marker bytes, hence the extra 2.
            i += 2 + len;
        }
    }
    return std::nullopt;
}

// A missing file reads as no bytes, so it gives nullopt just like an unreadable picture.
std::optional<Size> imageFileSize(const fs::path& path) { return imageSize(readFile(path)); }

// ------------------------------------------------------------------ plists

// The value node that follows <key>name</key> in a plist dict.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name) {
    // Keys and values are siblings, and pugixml's default parsing drops comments and blank text,
    // so the next sibling is the value element. A null dict or an absent key gives a null node,
    // whose name and text read as "", so lookups can be chained without checks between them.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.child_value()) == name) return k.next_sibling();
    return {};
}

// The root dict of an Apple XML plist, or an empty node when the text is not one.
pugi::xml_node plistRoot(pugi::xml_document& doc, const std::string& text) {
    // The returned node points into doc, so the caller must keep doc alive while using it.
    // load_buffer copies the text, which may therefore be a temporary.
    if (!doc.load_buffer(text.data(), text.size())) return {};
    pugi::xml_node plist = doc.child("plist");
    return plist ? plist.child("dict") : pugi::xml_node{};
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// rect is the cut in the texture, source the size of the whole picture before trimming. parsed
// stays false unless rect, source and offset were all read.
struct Frame {
    Rect rect;
    Size source;
    int offsetX = 0, offsetY = 0;  // a trimmed frame's centre from its picture's centre, y up
    bool rotated = false;
    bool parsed = false;
};

// One sprite sheet as its plist describes it.
struct Sheet {
    std::string texture;
    Size size;
    std::map<std::string, Frame> frames;
    bool parsed = false;
};

// Sheet::parsed says only that the frames and metadata dicts were found; a frame with bad values
// stays in the map with its own parsed flag false, so that sheetProblems can name it.
Sheet parseSheet(const std::string& text) {
    Sheet s;
    pugi::xml_document doc;
    pugi::xml_node root = plistRoot(doc, text);
    pugi::xml_node frames = dictValue(root, "frames");
    pugi::xml_node meta = dictValue(root, "metadata");
    // The value's element name tells its plist type, so a key holding an array or a string is
    // refused here as well as a missing one.
    if (!root || std::string(frames.name()) != "dict" || std::string(meta.name()) != "dict") return s;
    s.texture = dictValue(meta, "textureFileName").child_value();
    // An unreadable size stays 0 x 0 and then shows up in sheetProblems as differing from the
    // texture.
    std::sscanf(dictValue(meta, "size").child_value(), "{%d,%d}", &s.size.w, &s.size.h);
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node d = k.next_sibling();
        Frame f;
        // All eight numbers must be read as integers. The && stops at the first failure, so the
        // fields after it keep their zeros.
        f.parsed = std::sscanf(dictValue(d, "frame").child_value(), "{{%d,%d},{%d,%d}}", &f.rect.x, &f.rect.y,
                               &f.rect.w, &f.rect.h) == 4 &&
                   std::sscanf(dictValue(d, "sourceSize").child_value(), "{%d,%d}", &f.source.w, &f.source.h) == 2 &&
                   std::sscanf(dictValue(d, "offset").child_value(), "{%d,%d}", &f.offsetX, &f.offsetY) == 2;
        // A plist boolean is an empty <true/> or <false/> element, so the element's name is the
        // value.
        f.rotated = std::string(dictValue(d, "rotated").name()) == "true";
        s.frames[k.child_value()] = f;
    }
    s.parsed = true;
    return s;
}

// What is wrong with a sheet whose texture measures texture: frames outside it, rotated, trimmed
// to a box that does not lie on whole pixels of their picture, or lying over one another, and a
// metadata size that is not the texture's.
std::vector<std::string> sheetProblems(const Sheet& s, Size texture) {
    std::vector<std::string> out;
    // Only this check uses the sheet's own size; the bounds below are tested against the measured
    // texture.
    if (s.size.w != texture.w || s.size.h != texture.h) out.push_back("metadata size differs from the texture");
    std::vector<std::pair<std::string, Rect>> placed;
    for (const auto& [name, f] : s.frames) {
        const Rect& r = f.rect;
        if (!f.parsed)
            out.push_back(name + ": unreadable frame");
        else if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > texture.w || r.y + r.h > texture.h)
            out.push_back(name + ": outside the texture");
        if (f.rotated) out.push_back(name + ": rotated");
        if (f.parsed) {
            // The cut's left (bottom) margin in its picture: whole and inside it.
            const int twiceLeft = f.source.w - r.w + 2 * f.offsetX, twiceBottom = f.source.h - r.h + 2 * f.offsetY;
            // Margins are kept doubled so that half pixels show as odd numbers. A 10 x 10 cut of a
            // 12 x 14 picture at offset {-1,2} gives 2 - 2 = 0 and 4 + 4 = 8: left margin 0,
            // bottom margin 4, both allowed. Offset {2,0} on a 12 x 10 picture gives 2 + 4 = 6,
            // over the limit of 4, so the cut would leave its picture.
            const bool inside = twiceLeft >= 0 && twiceLeft <= 2 * (f.source.w - r.w) && twiceBottom >= 0 &&
                                twiceBottom <= 2 * (f.source.h - r.h);
            if (!inside || twiceLeft % 2 || twiceBottom % 2) out.push_back(name + ": trimmed off its picture");
        }
        placed.emplace_back(name, r);
    }
    // Compares each pair once. The frames come from a map, so the name that sorts first leads the
    // message.
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Rect& a = placed[i].second;
            const Rect& b = placed[j].second;
            // Strict comparisons let frames share an edge: one covering x 2 to 12 and another
            // starting at 12 do not overlap, while one starting at 8 does if their rows meet too.
            if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                out.push_back(placed[i].first + " overlaps " + placed[j].first);
        }
    return out;
}

// Every frame of the sheets the manifest lists, by group: "common", "cn" or "en".
struct Catalogue {
    std::map<std::string, std::map<std::string, int>> count;  // group -> frame -> how many sheets define it
    // Keyed by name alone, without the group; the last listed sheet that defines a name sets its
    // size.
    std::map<std::string, Size> frameSize;
    // Uses find rather than [] so that asking about an absent group or name adds nothing to the
    // maps.
    bool has(const std::string& group, const std::string& name) const {
        auto g = count.find(group);
        return g != count.end() && g->second.count(name) > 0;
    }
    // A frame the game can find whichever language is loaded.
    bool findable(const std::string& name) const { return has("common", name) || (has("cn", name) && has("en", name)); }
};

// Searches the whole path, folders included, and tests "_cn" first; a sheet with neither mark
// counts as common.
std::string groupOf(const std::string& plist) {
    if (plist.find("_cn") != std::string::npos) return "cn";
    if (plist.find("_en") != std::string::npos) return "en";
    return "common";
}

// Built once from the manifest's sheet lines. Lines with the wrong number of arguments are passed
// over, because EveryLineIsWellFormed reports them, and an unreadable sheet adds no frames.
const Catalogue& catalogue() {
    static const Catalogue c = [] {
        Catalogue c;
        for (const auto& r : requirements("sheet")) {
            if (r.args.size() != 1) continue;
            Sheet s = parseSheet(readFile(kAssets / r.args[0]));
            for (const auto& [name, f] : s.frames) {
                // Sheet::frames holds a name once, so this counts sheets, not repeats within one
                // sheet.
                c.count[groupOf(r.args[0])][name] += 1;
                c.frameSize[name] = f.source;  // a trimmed frame keeps its picture's size
            }
        }
        return c;
    }();
    return c;
}

// Fails once with the whole list of problems, if there are any.
void expectNone(const std::vector<std::string>& problems, const std::string& what) {
    // ADD_FAILURE does not end the test, so checks placed after this call would still run.
    if (problems.empty()) return;
    std::string all;
    for (const auto& p : problems) all += "\n  " + p;
    ADD_FAILURE() << problems.size() << " " << what << ":" << all;
}

std::string where(const Requirement& r) { return "manifest line " + std::to_string(r.line) + ": "; }

// ------------------------------------------------------------------ text tables and font map

// Entries of a text table: the header line is skipped, a line is "KEY TEXT"; lines without
// CR LF are reported in crlfProblems.
std::map<std::string, std::string> parseTextTable(const std::string& text, std::vector<std::string>* crlfProblems) {
    // A key that occurs twice keeps its last text.
    std::map<std::string, std::string> out;
    size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        bool lastLine = end == std::string::npos;
        std::string line = text.substr(start, lastLine ? std::string::npos : end - start);
        ++number;
        // A final line without '\n' counts as a fault too. Text that ends in CR LF leaves start at
        // its end, so no extra empty line is seen.
        bool crlf = !lastLine && !line.empty() && line.back() == '\r';
        if (crlf) line.pop_back();
        if (!crlf && crlfProblems) crlfProblems->push_back("line " + std::to_string(number) + " does not end in CR LF");
        // The header's line ending has been checked by now; only its content is ignored.
        if (number > 1) {
            size_t space = line.find(' ');
            // Splits at the first space, so the text may hold more: "Back Go back home" maps Back
            // to "Go back home". An empty key or empty text is dropped, and the key then counts as
            // missing.
            if (space != std::string::npos && space > 0 && space + 1 < line.size())
                out[line.substr(0, space)] = line.substr(space + 1);
        }
        if (lastLine) break;
        start = end + 1;
    }
    return out;
}

// The font map: "NAME FILE" lines, '#' comments.
std::map<std::string, std::string> parseFontMap(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string name, file;
        // A line with a single word is ignored, and words after the second are not looked at.
        if (words >> name >> file) out[name] = file;
    }
    return out;
}

// ------------------------------------------------------------------ the rules

TEST(AssetManifest, EveryLineIsWellFormed) {
    // Stops here because an empty manifest would let the loops of most other tests pass with
    // nothing checked.
    ASSERT_FALSE(manifest().empty()) << "assets/manifest.txt is missing or empty";
    // Fewest and most arguments for each kind. The other tests read arguments with at(), which
    // throws on a line that is too short, so a new kind needs its entry here along with its test.
    static const std::map<std::string, std::pair<size_t, size_t>> arity = {
        {"frame", {1, 1}},   {"langframe", {1, 1}}, {"series", {2, 2}},   {"langseries", {2, 2}}, {"file", {1, 1}},
        {"minsize", {3, 3}}, {"atlas", {3, 3}},     {"sheet", {1, 1}},    {"particle", {1, 1}},   {"shapes", {1, 99}},
        {"text", {1, 1}},    {"font", {1, 1}},      {"framesize", {4, 4}}};
    std::vector<std::string> bad;
    for (const auto& r : manifest()) {
        auto a = arity.find(r.kind);
        if (a == arity.end() || r.args.size() < a->second.first || r.args.size() > a->second.second) {
            bad.push_back(where(r) + r.kind);
            continue;
        }
        // formatSeries serves as the pattern check, whatever the number. atoi gives 0 for text
        // that is no number, so such a count fails the "< 1" test as well.
        if ((r.kind == "series" || r.kind == "langseries") &&
            (!formatSeries(r.args[0], 1) || std::atoi(r.args[1].c_str()) < 1))
            bad.push_back(where(r) + r.args[0] + " is not a pattern with one %d and a count");
        // The arguments are name, count, width and height. A name without %d stands for one frame,
        // so its count must be written exactly as 1.
        if (r.kind == "framesize" &&
            (std::atoi(r.args[1].c_str()) < 1 || (!formatSeries(r.args[0], 1) && r.args[1] != "1")))
            bad.push_back(where(r) + r.args[0] + " needs one %d, or a count of 1");
    }
    expectNone(bad, "malformed manifest lines");
}

// A plain frame may be in a common sheet or in both languages' sheets. A langframe must be in both
// language groups, and a common sheet does not satisfy it.
TEST(AssetManifest, EveryFrameExists) {
    std::vector<std::string> missing;
    for (const auto& r : requirements("frame"))
        if (!catalogue().findable(r.args.at(0))) missing.push_back(r.args[0]);
    for (const auto& r : requirements("langframe"))
        for (const char* lang : {"cn", "en"})
            if (!catalogue().has(lang, r.args.at(0))) missing.push_back(r.args[0] + " (" + lang + ")");
    expectNone(missing, "frames missing from the sheets");
}

// Numbers run from 1 to the count, both included, so a count of 24 asks for 24 names and each gap
// is listed separately.
TEST(AssetManifest, EverySeriesIsComplete) {
    std::vector<std::string> missing;
    for (const char* kind : {"series", "langseries"})
        for (const auto& r : requirements(kind)) {
            int count = std::atoi(r.args.at(1).c_str());
            for (int i = 1; i <= count; ++i) {
                auto name = formatSeries(r.args[0], i);
                // A malformed pattern is left to EveryLineIsWellFormed; repeating it for each
                // number would only lengthen the list.
                if (!name) break;
                // Same split as for single frames: a series may come from common sheets, a
                // langseries needs each name in both languages.
                bool ok = std::string(kind) == "series" ? catalogue().findable(*name)
                                                        : catalogue().has("cn", *name) && catalogue().has("en", *name);
                if (!ok)
                    missing.push_back(*name + " (" + r.args[0] + " " + std::to_string(i) + " of " + r.args[1] + ")");
            }
        }
    expectNone(missing, "frames of numbered series missing");
}

// Compares the size of the whole picture, not of the cut, so trimming a frame does not change the
// result.
TEST(AssetManifest, FramesHaveTheirNominalSize) {
    std::vector<std::string> bad;
    for (const auto& r : requirements("framesize")) {
        int count = std::atoi(r.args.at(1).c_str());
        int w = std::atoi(r.args.at(2).c_str()), h = std::atoi(r.args.at(3).c_str());
        for (int i = 1; i <= count; ++i) {
            // A name without %d yields nullopt and is used as it stands, which suits the count of
            // 1 it must have.
            std::string name = formatSeries(r.args[0], i).value_or(r.args[0]);
            auto it = catalogue().frameSize.find(name);
            if (it == catalogue().frameSize.end())
                bad.push_back(name + ": missing");
            else if (it->second.w != w || it->second.h != h)
                bad.push_back(name + ": " + std::to_string(it->second.w) + " x " + std::to_string(it->second.h) +
                              ", not " + r.args[2] + " x " + r.args[3]);
        }
    }
    expectNone(bad, "frames not of their nominal size");
}

TEST(AssetManifest, EveryFileExists) {
    std::vector<std::string> missing;
    for (const auto& r : requirements("file")) {
        fs::path p = kAssets / r.args.at(0);
        std::error_code ec;
        // An empty file counts as missing. The size is asked only once the path is known to be a
        // regular file.
        if (!fs::is_regular_file(p, ec) || fs::file_size(p, ec) == 0) {
            missing.push_back(r.args[0]);
            continue;
        }
        std::string ext = p.extension().string();
        // The extension picks the files to check, but imageSize goes by content, so a JPEG named
        // .png passes. Other types need only exist and not be empty.
        if ((ext == ".png" || ext == ".jpg") && !imageFileSize(p))
            missing.push_back(r.args[0] + " (not a readable " + ext + " picture)");
    }
    // Both dimensions must reach their minimum; larger pictures pass.
    for (const auto& r : requirements("minsize")) {
        auto size = imageFileSize(kAssets / r.args.at(0));
        int w = std::atoi(r.args.at(1).c_str()), h = std::atoi(r.args.at(2).c_str());
        if (!size || size->w < w || size->h < h)
            missing.push_back(r.args[0] + " (must be at least " + r.args[1] + " x " + r.args[2] + ")");
    }
    expectNone(missing, "files missing or unusable");
}

TEST(AssetManifest, EveryPlistParses) {
    std::vector<std::string> bad;
    int seen = 0;
    std::error_code ec;
    // Walks the folder itself, so plists that no manifest line names are parsed too. If the folder
    // cannot be opened the loop runs zero times, which the check on seen then reports.
    for (const auto& entry : fs::recursive_directory_iterator(kAssets, ec)) {
        if (entry.path().extension() != ".plist") continue;
        ++seen;
        pugi::xml_document doc;
        if (!plistRoot(doc, readFile(entry.path()))) bad.push_back(fs::relative(entry.path(), kAssets).string());
    }
    // The walk cannot notice a plist that is absent, so the listed ones are looked up by name.
    for (const char* kind : {"sheet", "particle", "shapes"})
        for (const auto& r : requirements(kind))
            if (!fs::exists(kAssets / r.args.at(0))) bad.push_back(r.args[0] + " (missing)");
    EXPECT_GT(seen, 0) << "no plist in the assets folder";
    expectNone(bad, "plists that are not Apple XML plists with a root dict");
}

TEST(AssetManifest, SheetFramesLieInsideTheirTexture) {
    std::vector<std::string> bad;
    for (const auto& r : requirements("sheet")) {
        Sheet s = parseSheet(readFile(kAssets / r.args.at(0)));
        if (!s.parsed) {
            bad.push_back(r.args[0] + ": no frames and metadata");
            continue;
        }
        // The texture name is relative to the folder of its plist, not to the assets root.
        fs::path texture = (kAssets / r.args[0]).parent_path() / s.texture;
        auto size = imageFileSize(texture);
        if (s.texture.empty() || !size) {
            bad.push_back(r.args[0] + ": texture '" + s.texture + "' missing");
            continue;
        }
        if (size->w > 2048 || size->h > 2048) bad.push_back(r.args[0] + ": texture larger than 2048 x 2048");
        for (const auto& p : sheetProblems(s, *size)) bad.push_back(r.args[0] + ": " + p);
    }
    expectNone(bad, "sheet problems");
}

// The same name in cn and en is expected and not reported. A name in two sheets of one group is,
// and so is one shared by a common and a language sheet, where has() would find it in both groups.
TEST(AssetManifest, FrameNamesAreDefinedOnce) {
    std::vector<std::string> twice;
    for (const auto& [group, frames] : catalogue().count)
        for (const auto& [name, n] : frames) {
            if (n > 1) twice.push_back(name + " in " + std::to_string(n) + " " + group + " sheets");
            if (group != "common" && catalogue().has("common", name))
                twice.push_back(name + " both common and " + group);
        }
    expectNone(twice, "frame names defined more than once");
}

// An atlas is one row of 12 cells: with cells 20 wide and 30 high it must measure exactly 240 x
// 30. The cell width is tested for zero before it is used as a divisor.
TEST(AssetManifest, AtlasesDivideIntoWholeCells) {
    std::vector<std::string> bad;
    for (const auto& r : requirements("atlas")) {
        auto size = imageFileSize(kAssets / r.args.at(0));
        int cw = std::atoi(r.args.at(1).c_str()), ch = std::atoi(r.args.at(2).c_str());
        if (!size)
            bad.push_back(r.args[0] + ": missing");
        else if (cw <= 0 || size->w % cw != 0 || size->w / cw != 12 || size->h != ch)
            bad.push_back(r.args[0] + ": " + std::to_string(size->w) + " x " + std::to_string(size->h) +
                          " is not 12 cells of " + r.args[1] + " x " + r.args[2]);
    }
    // Without this, a manifest that lost its atlas lines would pass.
    EXPECT_FALSE(requirements("atlas").empty());
    expectNone(bad, "digit atlases that do not divide into their cells");
}

// Compares the name sets in both directions, so the message tells which language has the extra
// frame. Sizes are not compared.
TEST(AssetManifest, LanguagePairsDefineTheSameFrames) {
    const auto& c = catalogue().count;
    auto names = [&](const char* g) {
        std::set<std::string> s;
        if (auto it = c.find(g); it != c.end())
            for (const auto& kv : it->second) s.insert(kv.first);
        return s;
    };
    std::set<std::string> cn = names("cn"), en = names("en");
    std::vector<std::string> diff;
    for (const auto& n : cn)
        if (!en.count(n)) diff.push_back(n + " only in the Chinese pair");
    for (const auto& n : en)
        if (!cn.count(n)) diff.push_back(n + " only in the English pair");
    expectNone(diff, "frames in one language pair only");
}

// Both language tables must hold every key. A missing table reads as empty and so lists all the
// keys as absent.
TEST(AssetManifest, TextTablesHoldEveryKey) {
    std::vector<std::string> bad;
    for (const char* table : {"localinfo/Utf8CodeInfo.txt", "localinfo/Utf8CodeInfo-en.txt"}) {
        std::vector<std::string> crlf;
        auto entries = parseTextTable(readFile(kAssets / table), &crlf);
        for (const auto& p : crlf) bad.push_back(std::string(table) + ": " + p);
        for (const auto& r : requirements("text"))
            if (!entries.count(r.args.at(0))) bad.push_back(std::string(table) + ": no key " + r.args[0]);
    }
    expectNone(bad, "text-table problems");
}

TEST(AssetManifest, ParticlesHaveEmitterValuesAndTexture) {
    static const char* kKeys[] = {"duration",
                                  "emissionRate",
                                  "maxParticles",
                                  "particleLifespan",
                                  "speed",
                                  "angle",
                                  "angleVariance",
                                  "gravityx",
                                  "gravityy",
                                  "startParticleSize",
                                  "finishParticleSize",
                                  "startColorRed",
                                  "startColorAlpha",
                                  "finishColorAlpha",
                                  "blendAdditive",
                                  "textureFileName"};
    std::vector<std::string> bad;
    for (const auto& r : requirements("particle")) {
        pugi::xml_document doc;
        pugi::xml_node root = plistRoot(doc, readFile(kAssets / r.args.at(0)));
        if (!root) {
            bad.push_back(r.args[0] + ": missing or not a plist");
            continue;
        }
        // Only the presence of a key is checked, not its value or type.
        for (const char* k : kKeys)
            if (!dictValue(root, k)) bad.push_back(r.args[0] + ": no " + k);
        // An absent name has just been reported by the loop above, so it is not reported again as
        // a missing texture.
        std::string tex = dictValue(root, "textureFileName").child_value();
        if (!tex.empty() && !imageFileSize((kAssets / r.args[0]).parent_path() / tex))
            bad.push_back(r.args[0] + ": texture " + tex + " missing");
    }
    expectNone(bad, "particle problems");
}

// Problems of one fixture polygon: 3 to 8 vertices, convex, counter-clockwise, inside half.
std::vector<std::string> polygonProblems(const std::vector<std::pair<double, double>>& v, Size half) {
    std::vector<std::string> out;
    // An empty list is safe to pass on: neither loop below runs, so the modulo by the size is
    // never reached.
    if (v.size() < 3 || v.size() > 8) out.push_back(std::to_string(v.size()) + " vertices");
    for (size_t i = 0; i < v.size(); ++i) {
        auto [ax, ay] = v[i];
        auto [bx, by] = v[(i + 1) % v.size()];
        auto [cx, cy] = v[(i + 2) % v.size()];
        // Cross product of two successive edges, with indices wrapping round the end. For
        // (-10,-10), (10,-10), (10,10) it is 20 * 20 - 0 * 0 = 400, a left turn; the same square
        // listed backwards gives -400. The small tolerance admits vertices on a straight line.
        if ((bx - ax) * (cy - by) - (by - ay) * (cx - bx) < -1e-6) {
            out.push_back("not convex and counter-clockwise");
            break;
        }
    }
    // Coordinates count from the picture's centre. The slack of 1 also covers the half pixel lost
    // when an odd size is halved: 25 gives 12, though the edge lies at 12.5.
    for (auto [x, y] : v)
        if (std::abs(x) > half.w + 1 || std::abs(y) > half.h + 1) {
            out.push_back("vertex outside the picture");
            break;
        }
    return out;
}

// Gathers the bodies of all listed files first and checks the names afterwards, so a shape may be
// defined in any of the files, not just the one on its own line.
TEST(AssetManifest, ShapeFilesDefineEveryShape) {
    std::map<std::string, pugi::xml_node> bodies;
    // The nodes kept in bodies point into these documents, so they must outlive the first loop.
    // The vector gets its full size at once and is never regrown.
    std::vector<pugi::xml_document> docs(requirements("shapes").size());
    std::vector<std::string> bad;
    size_t d = 0;
    for (const auto& r : requirements("shapes")) {
        pugi::xml_node root = plistRoot(docs[d++], readFile(kAssets / r.args.at(0)));
        pugi::xml_node b = dictValue(root, "bodies");
        if (!b) bad.push_back(r.args[0] + ": no bodies");
        for (pugi::xml_node k = b.child("key"); k; k = k.next_sibling("key"))
            bodies[k.child_value()] = k.next_sibling();
    }
    for (const auto& r : requirements("shapes"))
        for (size_t i = 1; i < r.args.size(); ++i) {
            const std::string& name = r.args[i];
            auto it = bodies.find(name);
            if (it == bodies.end()) {
                bad.push_back(name + ": not defined");
                continue;
            }
            // Shapes are named without the extension, frames with it. When no frame has the name,
            // the huge half size in effect switches off the picture bound and leaves the other
            // polygon checks.
            auto frame = catalogue().frameSize.find(name + ".png");
            Size half = frame == catalogue().frameSize.end() ? Size{1 << 20, 1 << 20}
                                                             : Size{frame->second.w / 2, frame->second.h / 2};
            pugi::xml_node fixtures = dictValue(it->second, "fixtures");
            if (!fixtures.child("dict")) bad.push_back(name + ": no fixtures");
            for (pugi::xml_node fx = fixtures.child("dict"); fx; fx = fx.next_sibling("dict")) {
                std::string type = dictValue(fx, "fixture_type").child_value();
                if (type == "CIRCLE") {
                    // A missing or unreadable radius converts to 0 and is reported with the
                    // negative ones.
                    double r0 = std::atof(dictValue(fx, "circle_radius").child_value());
                    if (r0 <= 0) bad.push_back(name + ": circle without radius");
                    continue;
                }
                if (type != "POLYGON") {
                    bad.push_back(name + ": fixture type '" + type + "'");
                    continue;
                }
                // A polygon fixture may hold several polygons, each an array of "{x,y}" strings,
                // and each is checked on its own.
                for (pugi::xml_node poly = dictValue(fx, "polygons").child("array"); poly;
                     poly = poly.next_sibling("array")) {
                    std::vector<std::pair<double, double>> v;
                    for (pugi::xml_node s = poly.child("string"); s; s = s.next_sibling("string")) {
                        double x = 0, y = 0;
                        std::sscanf(s.child_value(), "{%lf,%lf}", &x, &y);
                        v.emplace_back(x, y);
                    }
                    for (const auto& p : polygonProblems(v, half)) bad.push_back(name + ": polygon " + p);
                }
            }
        }
    expectNone(bad, "shape problems");
}

// A font must pass two steps: its name has an entry in the map, and that entry names a file in the
// fonts folder. A missing map leaves every name unmapped.
TEST(AssetManifest, FontMapNamesShippedFonts) {
    auto map = parseFontMap(readFile(kAssets / "fonts/fontmap.txt"));
    std::vector<std::string> bad;
    for (const auto& r : requirements("font")) {
        auto it = map.find(r.args.at(0));
        if (it == map.end())
            bad.push_back(r.args[0] + ": not mapped");
        else if (!fs::is_regular_file(kAssets / "fonts" / it->second))
            bad.push_back(r.args[0] + ": file fonts/" + it->second + " missing");
    }
    expectNone(bad, "font names without a font");
}

// ------------------------------------------------------------------ the checks catch faults

TEST(AssetChecks, SeriesNamesAreFormattedLikeTheGame) {
    // The first two lines show that the zeros in a name are literal: 9 and 10 give names of
    // different length.
    EXPECT_EQ(formatSeries("blood_00%d.png", 9), "blood_009.png");
    EXPECT_EQ(formatSeries("blood_00%d.png", 10), "blood_0010.png");
    EXPECT_EQ(formatSeries("hui00%d.png", 24), "hui0024.png");
    EXPECT_FALSE(formatSeries("no_number.png", 1));
    EXPECT_FALSE(formatSeries("two_%d_%d.png", 1));
    EXPECT_FALSE(formatSeries("padded_%02d.png", 1));
}

// out.png reaches x = 70 in a texture 64 wide; over.png is rotated, cut off its picture and lies
// on in.png. cut.png is trimmed within bounds and must raise nothing.
TEST(AssetChecks, SheetCheckFindsBadFrames) {
    const std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>in.png</key><dict><key>frame</key><string>{{2,2},{10,10}}</string><key>offset</key><string>{0,0}</string>
  <key>rotated</key><false/><key>sourceSize</key><string>{10,10}</string></dict>
<key>out.png</key><dict><key>frame</key><string>{{60,2},{10,10}}</string><key>offset</key><string>{0,0}</string>
  <key>rotated</key><false/><key>sourceSize</key><string>{10,10}</string></dict>
<key>over.png</key><dict><key>frame</key><string>{{8,8},{10,10}}</string><key>offset</key><string>{2,0}</string>
  <key>rotated</key><true/><key>sourceSize</key><string>{12,10}</string></dict>
<key>cut.png</key><dict><key>frame</key><string>{{30,30},{10,10}}</string><key>offset</key><string>{-1,2}</string>
  <key>rotated</key><false/><key>sourceSize</key><string>{12,14}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer>
<key>textureFileName</key><string>t.png</string><key>size</key><string>{64,64}</string></dict></dict></plist>)";
    Sheet s = parseSheet(plist);
    ASSERT_TRUE(s.parsed);
    EXPECT_EQ(s.texture, "t.png");
    auto problems = sheetProblems(s, Size{64, 64});
    auto has = [&](const std::string& p) { return std::find(problems.begin(), problems.end(), p) != problems.end(); };
    EXPECT_TRUE(has("out.png: outside the texture"));
    EXPECT_TRUE(has("over.png: rotated"));
    EXPECT_TRUE(has("over.png: trimmed off its picture"));  // a 2 px cut can move it 1 px at most
    EXPECT_TRUE(has("in.png overlaps over.png"));
    // The exact count proves that in.png and cut.png get no complaint of their own.
    EXPECT_EQ(problems.size(), 4u);
    EXPECT_TRUE(has("metadata size differs from the texture") == false);
    // A narrower texture no longer matches the metadata size of 64 x 64.
    EXPECT_FALSE(sheetProblems(s, Size{32, 64}).empty());
    EXPECT_FALSE(parseSheet("<plist><array/></plist>").parsed);
}

TEST(AssetChecks, ImageHeadersGiveTheirSize) {
    // The explicit length is needed because the bytes contain zeros, at which a plain literal
    // would end. Width 0x012c is 300, height 0x28 is 40.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x28", 24);
    auto p = imageSize(png);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->w, 300);
    EXPECT_EQ(p->h, 40);
    // JPEG: SOI, an APP0 segment to skip, then SOF0 with height 640 and width 960
    std::string jpg("\xFF\xD8\xFF\xE0\0\x04\0\0\xFF\xC0\0\x11\x08\x02\x80\x03\xC0\x03", 18);
    auto j = imageSize(jpg);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->w, 960);
    EXPECT_EQ(j->h, 640);
    // Long enough to pass both length tests, so it is the signature that rejects it.
    EXPECT_FALSE(imageSize("GIF89a............................"));
}

TEST(AssetChecks, TextTableSkipsHeaderAndSplitsAtFirstSpace) {
    std::vector<std::string> crlf;
    // One case a line: header, text with spaces, no space at all, nothing after the space, and a
    // bare LF ending.
    auto t = parseTextTable("Header line\r\nBack Go back home\r\nLonely\r\nTrail \r\nBuy2 x\n", &crlf);
    EXPECT_EQ(t.count("Header"), 0u);
    EXPECT_EQ(t["Back"], "Go back home");
    EXPECT_EQ(t.count("Lonely"), 0u);
    EXPECT_EQ(t.count("Trail"), 0u);
    // A wrong line ending is reported, yet the entry is still kept.
    EXPECT_EQ(t["Buy2"], "x");
    ASSERT_EQ(crlf.size(), 1u);
    EXPECT_EQ(crlf[0], "line 5 does not end in CR LF");
}

TEST(AssetChecks, PolygonCheckWantsConvexCounterClockwiseInside) {
    std::vector<std::pair<double, double>> ccw = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    EXPECT_TRUE(polygonProblems(ccw, Size{10, 10}).empty());
    // The same square in reverse order, so only the turning direction can make it fail.
    std::vector<std::pair<double, double>> cw(ccw.rbegin(), ccw.rend());
    EXPECT_FALSE(polygonProblems(cw, Size{10, 10}).empty());
    EXPECT_FALSE(polygonProblems(ccw, Size{5, 5}).empty());
    EXPECT_FALSE(polygonProblems({{0, 0}, {1, 0}}, Size{10, 10}).empty());
}

}  // namespace

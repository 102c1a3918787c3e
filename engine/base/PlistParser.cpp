/*
 * Parses the XML with pugixml, then walks the element tree recursively to build a Value.
 * parsePlist checks the <plist> wrapper and finds its single value element; parseNode dispatches
 * on the element name, and parseDict and parseArray call back into it for their contents. Each
 * function returns false after setting the error text, and callers pass that straight up, so the
 * first problem found ends the parse.
 */
#include "engine/base/PlistParser.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace engine {

namespace {

// Values nest no deeper than this: the parser recurses once a level, and no sheet or shape file
// comes near it, so a deeper document is malformed rather than a way to overflow the stack.
constexpr int kMaxDepth = 256;

bool parseNode(const pugi::xml_node& node, Value& out, std::string& error, int depth);

// All the text of an element, CDATA included, even when a comment splits it.
std::string textOf(const pugi::xml_node& node) {
    std::string text;
    // Looks at direct children only: the text of a nested element is not included, and comments
    // are skipped because of their node type.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

// True for whitespace-only text, so "  12 " parses like "12".
bool onlySpaces(const char* p) {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    return *p == '\0';
}

bool parseInteger(const pugi::xml_node& node, Value& out, std::string& error) {
    std::string owned = textOf(node);
    const char* text = owned.c_str();
    char* end = nullptr;
    // strtoll reports overflow through errno but does not clear it on success, so an old ERANGE
    // would reject a good number.
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    // end == text means there were no digits at all. Text left after the number also fails: "12.5"
    // stops at ".5" and is rejected, not cut to 12.
    if (end == text || !onlySpaces(end) || errno == ERANGE) {
        error = std::string("bad integer \"") + text + "\"";
        return false;
    }
    out = Value(static_cast<int64_t>(v));
    return true;
}

bool parseReal(const pugi::xml_node& node, Value& out, std::string& error) {
    std::string owned = textOf(node);
    const char* text = owned.c_str();
    char* end = nullptr;
    double v = std::strtod(text, &end);
    // Unlike parseInteger this has no range check: 1e999 is accepted and becomes infinity.
    if (end == text || !onlySpaces(end)) {
        error = std::string("bad real \"") + text + "\"";
        return false;
    }
    out = Value(v);
    return true;
}

bool parseDict(const pugi::xml_node& node, Value& out, std::string& error, int depth) {
    ValueMap map;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // Skips comments, and the text node that the parser options keep when whitespace is all a
        // dict contains.
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") != 0) {
            error = std::string("<") + child.name() + "> in a dict where a <key> belongs";
            return false;
        }
        std::string key = textOf(child);
        pugi::xml_node valueNode = child.next_sibling();
        while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
        // Catches both a key at the end of the dict and two keys in a row, where the second would
        // otherwise be taken as the first one's value.
        if (!valueNode || std::strcmp(valueNode.name(), "key") == 0) {
            error = "key \"" + key + "\" has no value";
            return false;
        }
        Value v;
        if (!parseNode(valueNode, v, error, depth + 1)) return false;
        // Assignment lets the last duplicate win; emplace would keep the first.
        map[key] = std::move(v);
        // Moves the loop on to the value, so its next step starts after the pair. Without this the
        // value element would be visited again and rejected for not being a <key>.
        child = valueNode;
    }
    out = Value(std::move(map));
    return true;
}

bool parseArray(const pugi::xml_node& node, Value& out, std::string& error, int depth) {
    ValueArray array;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        Value v;
        if (!parseNode(child, v, error, depth + 1)) return false;
        array.push_back(std::move(v));
    }
    out = Value(std::move(array));
    return true;
}

// Turns one value element into a Value.
bool parseNode(const pugi::xml_node& node, Value& out, std::string& error, int depth) {
    // The top value is at depth 1, so 256 nested levels pass and the 257th fails. The check comes
    // before any dispatch, so it covers dicts and arrays alike.
    if (depth > kMaxDepth) {
        error = "values nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) return parseDict(node, out, error, depth);
    if (std::strcmp(name, "array") == 0) return parseArray(node, out, error, depth);
    if (std::strcmp(name, "integer") == 0) return parseInteger(node, out, error);
    if (std::strcmp(name, "real") == 0) return parseReal(node, out, error);
    if (std::strcmp(name, "true") == 0) {
        out = Value(true);
        return true;
    }
    if (std::strcmp(name, "false") == 0) {
        out = Value(false);
        return true;
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
        out = Value(textOf(node));
        return true;
    }
    error = std::string("unknown element <") + name + ">";
    return false;
}

}  // namespace

bool parsePlist(const std::string& xml, Value& out, std::string& error) {
    // Clearing out first lets every failure below simply return, even when the caller passes in a
    // Value that was used before.
    out = Value();
    pugi::xml_document doc;
    // No end-of-line folding and whitespace-only strings kept: a <string> reads back byte for byte.
    unsigned options = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_doctype | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), options);
    if (!result) {
        error = std::string("malformed XML at byte ") + std::to_string(result.offset) + ": " + result.description();
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (!root || std::strcmp(root.name(), "plist") != 0) {
        error = std::string("root element is <") + (root ? root.name() : "") + ">, not <plist>";
        return false;
    }
    pugi::xml_node valueNode;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        // An earlier pass already found a value, so this is a second one. The loop runs to the end
        // of <plist> for this check instead of stopping at the first element.
        if (valueNode) {
            error = "<plist> holds more than one value";
            return false;
        }
        valueNode = child;
    }
    if (!valueNode) {
        error = "<plist> holds no value";
        return false;
    }
    // The tree is built in a local and moved to out only once complete, so a failure deep inside
    // cannot expose a partial result.
    Value parsed;
    if (!parseNode(valueNode, parsed, error, 1)) return false;
    out = std::move(parsed);
    return true;
}

}  // namespace engine

/*
 * Appends a Value to one output string as indented JSON text. toJson creates the string and hands
 * it to write, which picks the form from the value's type and calls itself one indent deeper for
 * the items of arrays and maps. Strings and map keys both go through escape, which adds the
 * surrounding quotes. The sorted keys come from iterating a std::map.
 */
#include "engine/base/Json.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

void escape(const std::string& s, std::string& out) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// The first line gets no padding, as the caller has already placed the cursor. Only items (inner)
// and the closing bracket (pad) are indented.
void write(const Value& v, int indent, std::string& out) {
    const std::string pad(static_cast<size_t>(indent) * 2, ' ');
    const std::string inner(static_cast<size_t>(indent + 1) * 2, ' ');
    switch (v.type()) {
        case Value::Type::Null:
            out += "null";
            break;
        case Value::Type::Bool:
            out += v.asBool() ? "true" : "false";
            break;
        case Value::Type::Integer:
            out += std::to_string(v.asInt64());
            break;
        case Value::Type::Real: {
            double d = v.asDouble();
            // JSON has no spelling for NaN or infinity.
            if (!std::isfinite(d)) {
                out += "null";
                break;
            }
            char buf[32];
            // Nine significant digits bring any float back exactly, but not every double. A whole
            // number loses its point: 1.0 is written as 1.
            std::snprintf(buf, sizeof buf, "%.9g", d);
            out += buf;
            break;
        }
        case Value::Type::String:
            escape(v.asString(), out);
            break;
        case Value::Type::Array: {
            const auto& a = v.asArray();
            if (a.empty()) {
                out += "[]";
                break;
            }
            out += "[\n";
            for (size_t i = 0; i < a.size(); ++i) {
                out += inner;
                write(a[i], indent + 1, out);
                out += i + 1 < a.size() ? ",\n" : "\n";
            }
            out += pad + "]";
            break;
        }
        case Value::Type::Map: {
            const auto& m = v.asMap();
            if (m.empty()) {
                out += "{}";
                break;
            }
            out += "{\n";
            size_t i = 0;
            for (const auto& [k, item] : m) {
                out += inner;
                escape(k, out);
                out += ": ";
                write(item, indent + 1, out);
                out += ++i < m.size() ? ",\n" : "\n";
            }
            out += pad + "}";
            break;
        }
    }
}

}  // namespace

std::string toJson(const Value& value, int indent) {
    std::string out;
    write(value, indent, out);
    return out;
}

}  // namespace engine

/*
 * Implements the lenient reads of Value: each accessor switches on the held type and converts,
 * falling back to zero, false or an empty result. The narrower numeric reads build on the wider
 * ones, asInt on asInt64 and asFloat on asDouble, and clamp what does not fit. Containers and
 * members are returned by reference, with shared constants standing in when there is nothing to
 * refer to.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/base/Saturate.h"

namespace engine {

namespace {
// These live for the whole program, so the fallback references handed out by asArray, asMap and
// operator[] do not dangle.
const Value kNull;
const ValueArray kEmptyArray;
const ValueMap kEmptyMap;
}  // namespace

bool Value::asBool() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_);
        case Type::Integer:
            return std::get<int64_t>(data_) != 0;
        case Type::Real:
            return std::get<double>(data_) != 0.0;
        case Type::String: {
            const std::string& s = std::get<std::string>(data_);
            if (s == "true" || s == "YES" || s == "yes") return true;
            if (s == "false" || s == "NO" || s == "no" || s.empty()) return false;
            // Other strings count by their number: "2" is true, while "0.0" and text that starts
            // with no number are false.
            return std::strtod(s.c_str(), nullptr) != 0.0;
        }
        default:
            return false;
    }
}

int64_t Value::asInt64() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::Integer:
            return std::get<int64_t>(data_);
        case Type::Real:
            return saturatingCast<int64_t>(std::get<double>(data_));
        case Type::String: {
            const std::string& s = std::get<std::string>(data_);
            // "false" needs no case of its own: strtod finds no number in it and gives 0.
            if (s == "true") return 1;
            // "12.7" reads as 12, like the real it spells.
            return saturatingCast<int64_t>(std::strtod(s.c_str(), nullptr));
        }
        default:
            return 0;
    }
}

// Beyond the int range the nearest end of it, never a wrapped number.
int Value::asInt() const {
    // Narrowing goes through 64 bits first, so 9000000000 becomes 2147483647 and not its low 32
    // bits.
    const int64_t v = asInt64();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

float Value::asFloat() const { return saturatingFloat(asDouble()); }

double Value::asDouble() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::Integer:
            return static_cast<double>(std::get<int64_t>(data_));
        case Type::Real:
            return std::get<double>(data_);
        case Type::String: {
            const std::string& s = std::get<std::string>(data_);
            if (s == "true") return 1.0;
            return std::strtod(s.c_str(), nullptr);
        }
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        case Type::Integer:
            return std::to_string(std::get<int64_t>(data_));
        case Type::Real: {
            // Shortest form that reads back to the same double.
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(data_));
            // Tries ever more digits until one form parses back equal. 0.1 succeeds at precision
            // 1, where 17 digits would give 0.10000000000000001. NaN equals nothing, itself
            // included, so it runs through the loop and uses buf.
            for (int precision = 1; precision < 17; ++precision) {
                char shorter[32];
                std::snprintf(shorter, sizeof shorter, "%.*g", precision, std::get<double>(data_));
                if (std::strtod(shorter, nullptr) == std::get<double>(data_)) return shorter;
            }
            return buf;
        }
        case Type::String:
            return std::get<std::string>(data_);
        default:
            return "";
    }
}

const ValueArray& Value::asArray() const {
    // The reference points into data_, so it holds only while this Value lives and is not assigned
    // to.
    if (auto* a = std::get_if<ValueArray>(&data_)) return *a;
    return kEmptyArray;
}

const ValueMap& Value::asMap() const {
    if (auto* m = std::get_if<ValueMap>(&data_)) return *m;
    return kEmptyMap;
}

const Value& Value::operator[](const std::string& key) const {
    const ValueMap& m = asMap();
    auto it = m.find(key);
    // find adds no entry for a missing key, and returning kNull lets lookups be chained through
    // absent members.
    return it == m.end() ? kNull : it->second;
}

const Value& Value::operator[](size_t index) const {
    const ValueArray& a = asArray();
    return index < a.size() ? a[index] : kNull;
}

}  // namespace engine

// A plist/JSON-like value: null, bool, integer, real, string, array or map.
// Loaders (plists, the state dump) hand these around; reading the wrong type
// never throws, it converts or yields an empty value.
#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueArray = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Map };

    Value() = default;
    Value(bool v) : data_(v) {}
    // Any integer type is an Integer and any floating type a Real, so
    // Value(size_t) or Value(9000000000LL) never turns ambiguous.
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T v) : data_(static_cast<int64_t>(v)) {}
    template <std::floating_point T>
    Value(T v) : data_(static_cast<double>(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(ValueArray v) : data_(std::move(v)) {}
    Value(ValueMap v) : data_(std::move(v)) {}

    // Which alternative is held.
    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Scalars convert between each other: numbers both ways, "true"/"false"
    // and numeric strings; null, arrays and maps read as 0 / false / "". A number past the
    // range of the type asked for reads as the nearest end of that range; NaN reads as 0.
    bool asBool() const;
    int asInt() const;
    int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // The held container, or a shared empty one for any other type.
    const ValueArray& asArray() const;
    const ValueMap& asMap() const;

    // The member under key (or at index), or a shared Null when absent or not a container.
    const Value& operator[](const std::string& key) const;
    const Value& operator[](size_t index) const;

    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, ValueArray, ValueMap> data_;
};

}  // namespace engine

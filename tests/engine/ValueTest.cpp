// Value: conversions between scalar types and safe access to containers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/base/Value.h"

using engine::Value;
using engine::ValueArray;
using engine::ValueMap;

namespace {

// Each row lists what every scalar reader must return for one value. Null, arrays and maps have no
// scalar reading, and give false, 0, 0.0 and an empty string.
TEST(ValueTest, ScalarsConvertBothWays) {
    struct Case {
        const char* what;
        Value value;
        bool asBool;
        int asInt;
        double asDouble;
        std::string asString;
    };
    // The readers do not have to agree: 0.1 is true as a bool but 0 as an int. Reals and numeric
    // strings lose their fraction toward zero, so -2.75 gives -2, not -3, and "12.7" gives 12.
    // Integers too wide for an int stop at its limit, while asDouble and asString still show the
    // full 9000000000.
    const Case cases[] = {
        {"null", Value(), false, 0, 0.0, ""},
        {"true", Value(true), true, 1, 1.0, "true"},
        {"false", Value(false), false, 0, 0.0, "false"},
        {"integer", Value(-42), true, -42, -42.0, "-42"},
        {"zero", Value(0), false, 0, 0.0, "0"},
        {"large integer reads as the largest int", Value(int64_t{9000000000}), true, 2147483647, 9e9, "9000000000"},
        {"large negative integer reads as the smallest", Value(int64_t{-9000000000}), true, -2147483648, -9e9,
         "-9000000000"},
        {"huge real", Value(1e30), true, 2147483647, 1e30, "1e+30"},
        {"huge negative real", Value(-1e30), true, -2147483648, -1e30, "-1e+30"},
        {"huge numeric string", Value("1e30"), true, 2147483647, 1e30, "1e30"},
        {"real", Value(32.5), true, 32, 32.5, "32.5"},
        {"negative real truncates", Value(-2.75), true, -2, -2.75, "-2.75"},
        {"real prints in its shortest form", Value(0.1), true, 0, 0.1, "0.1"},
        {"numeric string", Value("12.7"), true, 12, 12.7, "12.7"},
        {"string true", Value("true"), true, 1, 1.0, "true"},
        {"string false", Value("false"), false, 0, 0.0, "false"},
        {"empty string", Value(""), false, 0, 0.0, ""},
        {"word", Value("soldier"), false, 0, 0.0, "soldier"},
        {"array", Value(ValueArray{Value(1)}), false, 0, 0.0, ""},
        {"map", Value(ValueMap{{"a", Value(1)}}), false, 0, 0.0, ""},
    };
    for (const Case& c : cases) {
        // All rows share the checks below, so the trace is what names the failing row.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        // The expected float is derived from the double column; even 1e30 fits, as a float reaches
        // about 3.4e38.
        EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble));
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

// Each reader clamps to the range of its own result type. 2147483648.5 is past the int range and
// reads as 2147483647, but asInt64 has room for it and only drops the fraction, giving 2147483648.
// NaN has no nearest end and reads as 0. The clamp matters because C++ leaves a cast from an
// out-of-range real to an integer undefined.
TEST(ValueTest, NumbersPastTheRangeReadAsItsNearestEnd) {
    struct Case {
        const char* what;
        Value value;
        int asInt;
        int64_t asInt64;
    };
    const Case cases[] = {
        {"huge real", Value(1e300), 2147483647, INT64_MAX},
        {"huge negative real", Value(-1e300), -2147483648, INT64_MIN},
        {"not a number", Value(std::nan("")), 0, 0},
        {"infinity", Value(HUGE_VAL), 2147483647, INT64_MAX},
        {"real just past the int range", Value(2147483648.5), 2147483647, 2147483648},
        {"integer below the int range", Value(int64_t{-3000000000}), -2147483648, -3000000000},
        {"huge numeric string", Value("1e30"), 2147483647, INT64_MAX},
        {"largest int stays", Value(2147483647), 2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_EQ(c.value.asInt64(), c.asInt64);
    }
    // The expected number is the largest finite float, so a double beyond it must not turn into
    // infinity.
    EXPECT_FLOAT_EQ(Value(1e300).asFloat(), 3.40282347e38f);
    EXPECT_FLOAT_EQ(Value(-1e300).asFloat(), -3.40282347e38f);
}

TEST(ValueTest, TypeFollowsTheConstructor) {
    EXPECT_EQ(Value().type(), Value::Type::Null);
    EXPECT_EQ(Value(true).type(), Value::Type::Bool);
    EXPECT_EQ(Value(3).type(), Value::Type::Integer);
    // The type comes from the argument's C++ type, not its value: 3 is an Integer and 3.0f a Real,
    // though both are whole.
    EXPECT_EQ(Value(3.0f).type(), Value::Type::Real);
    EXPECT_EQ(Value(size_t{3}).type(), Value::Type::Integer);
    EXPECT_EQ(Value(9000000000LL).asInt64(), 9000000000LL);
    EXPECT_EQ(Value(1e30).asInt64(), 9223372036854775807LL);
    // The smallest 64-bit integer is written as a subtraction because 9223372036854775808 does not
    // fit a signed literal before the minus is applied.
    EXPECT_EQ(Value(-1e30).asInt64(), -9223372036854775807LL - 1);
    EXPECT_EQ(Value(std::nan("")).asInt64(), 0);
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
    EXPECT_EQ(Value("3").type(), Value::Type::String);  // a literal is text, not a bool
    EXPECT_EQ(Value(ValueArray{}).type(), Value::Type::Array);
    EXPECT_EQ(Value(ValueMap{}).type(), Value::Type::Map);
    EXPECT_TRUE(Value().isNull());
    // Zero and null both read as 0, so isNull() is what tells a stored zero from an absent value.
    EXPECT_FALSE(Value(0).isNull());
}

// A failed lookup gives a null Value that can be indexed again, so a chain needs no check at each
// step: "nothing" is null, then "deeper" of it is null, then [3] of that.
TEST(ValueTest, MissingMembersAndWrongTypesGiveNullAndEmptyContainers) {
    Value doc(ValueMap{{"bodies", Value(ValueMap{{"wall", Value(ValueArray{Value(5), Value("x")})}})}});
    EXPECT_EQ(doc["bodies"]["wall"][0].asInt(), 5);
    EXPECT_EQ(doc["bodies"]["wall"][1].asString(), "x");
    EXPECT_TRUE(doc["bodies"]["wall"][2].isNull());      // past the end
    EXPECT_TRUE(doc["nothing"]["deeper"][3].isNull());   // chains through absent members
    EXPECT_TRUE(doc["bodies"]["wall"]["key"].isNull());  // an array has no keys
    EXPECT_TRUE(doc[0].isNull());                        // a map has no indices
    // The container readers give an empty container for a wrong type, so a loop over the result
    // simply runs zero times.
    EXPECT_TRUE(Value(7).asArray().empty());
    EXPECT_TRUE(Value("text").asMap().empty());
    // A real map still comes back with its content, here the single key "wall".
    EXPECT_EQ(doc["bodies"].asMap().size(), 1u);
}

}  // namespace

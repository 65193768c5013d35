/*
 * Checks the variant value type: how it reads as int, double, bool and string, and how its
 * containers and equality behave. The conversions run from a table, one row per source value with
 * the four expected readings. The other tests build values in place and compare them.
 */
#include "engine/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

TEST(ValueConversions, NumbersBoolsAndStrings) {
    struct Case {
        Value v;
        int i;
        double d;
        bool b;
        std::string s;
    };
    // Fractions are cut toward zero (-3.75 reads as int -3), and text that is no number reads as
    // 0. "true" is true as a bool yet 0 as a number.
    const Case cases[] = {
        {Value(42), 42, 42.0, true, "42"},
        {Value(-3.75), -3, -3.75, true, "-3.75"},
        {Value(0.1), 0, 0.1, true, "0.1"},
        {Value(true), 1, 1.0, true, "true"},
        {Value(false), 0, 0.0, false, "false"},
        {Value("17"), 17, 17.0, true, "17"},
        {Value(" 2.5"), 2, 2.5, true, " 2.5"},
        {Value("abc"), 0, 0.0, false, "abc"},
        {Value("true"), 0, 0.0, true, "true"},
        {Value(), 0, 0.0, false, ""},
        {Value(ValueVector{Value(1)}), 0, 0.0, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.asInt(), c.i) << c.s;
        EXPECT_DOUBLE_EQ(c.v.asDouble(), c.d) << c.s;
        EXPECT_EQ(c.v.asBool(), c.b) << c.s;
        EXPECT_EQ(c.v.asString(), c.s);
    }
}

TEST(ValueConversions, OutOfRangeAndNonFiniteDoublesDoNotMisbehave) {
    EXPECT_EQ(Value(1e20).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value(-1e20).asInt(), std::numeric_limits<int>::min());
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
    // Numeric text is clamped as doubles are: 99999999999 is beyond 2147483647.
    EXPECT_EQ(Value("99999999999").asInt(), std::numeric_limits<int>::max());
    // The text of a double reads back to the same double.
    const double x = 0.1 + 0.2;
    // 0.1 + 0.2 is 0.30000000000000004; text rounded to 15 digits would read back as 0.3 and fail.
    EXPECT_EQ(Value(Value(x).asString()).asDouble(), x);
}

TEST(ValueKinds, TypesContainersAndEquality) {
    EXPECT_EQ(Value(1.5f).type(), Value::Type::Double);
    EXPECT_EQ(Value("s").type(), Value::Type::String);
    EXPECT_TRUE(Value().isNull());

    Value v(3);
    EXPECT_TRUE(v.asMap().empty());
    // map() turns the int 3 into a map, and vector() does the same for the null entry that
    // ["list"] creates.
    v.map()["list"].vector().emplace_back("x");
    v.map()["n"] = Value(2);
    EXPECT_EQ(v.type(), Value::Type::Map);
    EXPECT_EQ(v.asMap().at("list").asVector().at(0).asString(), "x");

    Value same(ValueMap{{"list", Value(ValueVector{Value("x")})}, {"n", Value(2)}});
    EXPECT_EQ(v, same);
    same.map()["n"] = Value(2.0);  // a double 2 is not the int 2
    EXPECT_NE(v, same);
}

}  // namespace

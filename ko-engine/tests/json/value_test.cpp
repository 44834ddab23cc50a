/*
 * Tests the JSON tree without the reader or writer: how a Value is made and read back, how Object
 * stores and finds members, and when two values are equal. Two ways of adding a member matter
 * throughout. insert replaces the value of an existing key, while append adds a member even if the
 * key is already there. The tests for find and duplicate_key use append to build objects with
 * repeated keys.
 */
#include "json/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ko::json {
namespace {

std::vector<std::string> keys_of(const Object& object) {
    std::vector<std::string> keys;
    for (const Member& member : object)
        keys.push_back(member.key);
    return keys;
}

TEST(Value, FactoriesGiveTheirKind) {
    struct Row {
        const char* name;
        Value value;
        Kind kind;
    };
    // Every row is run against all the accessors, so the loop proves both that the matching one
    // answers and that the others refuse.
    const Row rows[] = {
        {"default", Value(), Kind::Null},
        {"boolean", Value::boolean(false), Kind::Bool},
        {"integer", Value::integer(-3), Kind::Number},
        {"from_double", Value::from_double(0.5), Kind::Number},
        {"number", Value::number(*Number::from_text("1e400")), Kind::Number},
        {"string", Value::string(""), Kind::String},
        {"array", Value::array(), Kind::Array},
        {"object", Value::object(), Kind::Object},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value.kind(), row.kind);
        EXPECT_EQ(row.value.is_null(), row.kind == Kind::Null);
        // Checks has_value and not the flag, since the boolean row holds false: a Value that is
        // not a boolean must stay distinct from one that holds false.
        EXPECT_EQ(row.value.as_bool().has_value(), row.kind == Kind::Bool);
        EXPECT_EQ(row.value.as_number() != nullptr, row.kind == Kind::Number);
        EXPECT_EQ(row.value.as_string() != nullptr, row.kind == Kind::String);
        EXPECT_EQ(row.value.as_array() != nullptr, row.kind == Kind::Array);
        EXPECT_EQ(row.value.as_object() != nullptr, row.kind == Kind::Object);
    }
}

TEST(Value, PayloadsReadBack) {
    // Comparing the optional itself with true also fails when it is empty, so no separate
    // has_value check is needed.
    EXPECT_EQ(Value::boolean(true).as_bool(), true);
    EXPECT_EQ(Value::integer(-3).as_number()->text(), "-3");
    EXPECT_EQ(*Value::string("x\xc3\xa9").as_string(), "x\xc3\xa9");
    Value array = Value::array({Value::integer(1), Value::string("a")});
    ASSERT_EQ(array.as_array()->size(), 2u);
    EXPECT_EQ(*(*array.as_array())[1].as_string(), "a");
}

// JSON has no notation for NaN or the infinities, so from_double gives null for them. Negative
// zero is finite and keeps its sign in the text.
TEST(ValueFromDouble, NonFiniteIsNullAndNegativeZeroKeepsItsSign) {
    EXPECT_TRUE(Value::from_double(std::nan("")).is_null());
    EXPECT_TRUE(Value::from_double(std::numeric_limits<double>::infinity()).is_null());
    EXPECT_TRUE(Value::from_double(-std::numeric_limits<double>::infinity()).is_null());
    EXPECT_EQ(Value::from_double(-0.0).as_number()->text(), "-0");
    EXPECT_EQ(Value::from_double(1e16).as_number()->text(), "1e+16");
}

TEST(ObjectInsert, NewKeysGoToTheEnd) {
    Object object;
    object.insert("b", Value::integer(1));
    object.insert("a", Value::integer(2));
    object.insert("c", Value::integer(3));
    EXPECT_EQ(keys_of(object), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(ObjectInsert, ExistingKeyTakesTheNewValueInPlace) {
    Object object;
    object.insert("b", Value::integer(1));
    object.insert("a", Value::integer(2));
    // The replacement also changes the kind, from number to string, so the whole value is
    // exchanged and not just its content.
    Value& stored = object.insert("b", Value::string("new"));
    EXPECT_EQ(keys_of(object), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(*object.find("b")->as_string(), "new");
    // Compares addresses: the reference that insert returns is the stored member's value itself,
    // not a copy, so writing through it changes the object.
    EXPECT_EQ(&stored, object.find("b"));
}

TEST(ObjectFind, FirstMemberWithTheKey) {
    Object object;
    // append does not look for the key, which is how the second "a" gets in.
    object.append("a", Value::integer(1));
    object.append("b", Value::integer(2));
    object.append("a", Value::integer(3));
    EXPECT_EQ(object.size(), 3u);
    EXPECT_EQ(object.find("a")->as_number()->text(), "1");
    EXPECT_EQ(object.find("c"), nullptr);
    // An insert replaces the first of the two and keeps both places.
    object.insert("a", Value::integer(9));
    EXPECT_EQ(keys_of(object), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(object.find("a")->as_number()->text(), "9");
}

TEST(ObjectFind, KeysCompareByteForByte) {
    Object object;
    // The length is given because a plain literal would end at the zero byte and make this key
    // "a", the same as the next one. The lookup needs its explicit length for the same reason.
    object.insert(std::string("a\0b", 3), Value::integer(1));
    object.insert("a", Value::integer(2));
    EXPECT_EQ(object.find(std::string_view("a\0b", 3))->as_number()->text(), "1");
    EXPECT_EQ(object.find("a")->as_number()->text(), "2");
    EXPECT_EQ(object.find("A"), nullptr);
    EXPECT_EQ(object.duplicate_key(), std::nullopt);
}

// Builds an object with the given keys, each member's value its index.
Object object_with_keys(const std::vector<std::string>& keys) {
    // append, because insert would fold repeated keys into one member and leave nothing for the
    // duplicate test to find.
    Object object;
    for (std::size_t i = 0; i < keys.size(); ++i)
        object.append(keys[i], Value::integer(static_cast<std::int64_t>(i)));
    return object;
}

TEST(ObjectDuplicateKey, FirstKeyWrittenASecondTime) {
    std::vector<std::string> many;  // beyond the pairwise scan
    for (int i = 0; i < 40; ++i)
        many.push_back("k" + std::to_string(i));
    std::vector<std::string> many_with_two_repeats = many;
    // k7 is repeated before k3, although k3 stands earlier in the object. The expected answer k7
    // tells the key whose repeat comes first from the first key that has a repeat.
    many_with_two_repeats.push_back("k7");
    many_with_two_repeats.push_back("k3");

    struct Row {
        const char* name;
        std::vector<std::string> keys;
        std::optional<std::string> duplicate;
    };
    // In a, b, b, a the repeat of b is at index 2 and that of a at index 3, so b is the answer.
    // The empty key is a key like the others: its repeat gives an optional that holds an empty
    // text, not nullopt.
    const Row rows[] = {
        {"empty", {}, std::nullopt},
        {"distinct", {"a", "b", "c"}, std::nullopt},
        {"repeat", {"a", "b", "a"}, "a"},
        {"second repeat comes first", {"a", "b", "b", "a"}, "b"},
        {"empty key twice", {"", "x", ""}, ""},
        {"many distinct", many, std::nullopt},
        {"many with repeats", many_with_two_repeats, "k7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The object is kept in a variable because the result below is a string_view, which owns
        // no characters.
        const Object object = object_with_keys(row.keys);
        std::optional<std::string_view> duplicate = object.duplicate_key();
        // A mismatch must stop the test, as the comparison below dereferences both optionals.
        ASSERT_EQ(duplicate.has_value(), row.duplicate.has_value());
        if (duplicate) {
            EXPECT_EQ(*duplicate, *row.duplicate);
        }
    }
}

// Two objects with the same members in another order are unequal, and so are the numbers 1.0 and
// 1, because their texts differ. Code that wants equality by numeric value or regardless of order
// cannot use this operator.
TEST(ValueEquality, DeepAndOrderSensitive) {
    Object ab;
    ab.insert("a", Value::integer(1));
    ab.insert("b", Value::array({Value(), Value::boolean(true)}));
    Object ba;
    ba.insert("b", Value::array({Value(), Value::boolean(true)}));
    ba.insert("a", Value::integer(1));
    Object ab_again = ab;

    EXPECT_EQ(Value::object(ab), Value::object(ab_again));
    EXPECT_NE(Value::object(ab), Value::object(ba));
    EXPECT_NE(Value::number(*Number::from_text("1.0")), Value::integer(1));
    EXPECT_NE(Value::string("1"), Value::integer(1));
    EXPECT_NE(Value(), Value::boolean(false));
    // A shared beginning is not enough: the extra null at the end makes the arrays differ.
    EXPECT_NE(Value::array({Value::integer(1)}), Value::array({Value::integer(1), Value()}));
}

}  // namespace
}  // namespace ko::json

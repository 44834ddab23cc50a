// The engine's JSON value: null, boolean, number, string, array or object.
//
// Plain data and nothing else: reading text is reader.h, writing it writer.h.
// Two properties every user relies on:
// - numbers keep their decimal text exactly (number.h);
// - objects keep their members in the order they were inserted or read.
// A document may write a key twice in one object. The reader keeps every member
// as written, so a strict caller can refuse such a record (`duplicate_key`) and
// a lenient one can take the first (`find`) or let the later win by walking the
// members in order. Building with `insert` never creates a duplicate: an insert
// of a key already present replaces that member's value where it stands.
//
// Copying, comparing and destroying recurse through nested arrays and objects;
// the reader bounds the nesting (reader.h), builders bound their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "json/number.h"

namespace ko::json {

class Value;
struct Member;

using Array = std::vector<Value>;

// The kinds in the order of Value's storage.
enum class Kind {
    Null,
    Bool,
    Number,
    String,
    Array,
    Object,
};

// Members in insertion order; keys are UTF-8 texts compared byte for byte.
class Object {
  public:
    using const_iterator = std::vector<Member>::const_iterator;

    // A new key goes to the end; a key already present (its first member when a
    // read document holds it twice) takes the new value and keeps its place.
    // Returns the stored value.
    Value& insert(std::string key, Value value);

    // Appends without looking for the key, as the reader keeps members as
    // written: may create a duplicate. Returns the stored value.
    Value& append(std::string key, Value value);

    // The value of the first member with this key; nullptr when there is none.
    [[nodiscard]] const Value* find(std::string_view key) const;
    [[nodiscard]] Value* find(std::string_view key);

    // The first key, in member order, that an earlier member already has; empty
    // when every key is distinct. The view is into this object.
    [[nodiscard]] std::optional<std::string_view> duplicate_key() const;

    [[nodiscard]] std::size_t size() const;
    [[nodiscard]] bool empty() const;
    [[nodiscard]] const_iterator begin() const;
    [[nodiscard]] const_iterator end() const;

    // Same members with equal values in the same order.
    friend bool operator==(const Object& a, const Object& b);

  private:
    std::vector<Member> members_;
};

class Value {
  public:
    // JSON null.
    Value() = default;

    [[nodiscard]] static Value boolean(bool value);
    [[nodiscard]] static Value integer(std::int64_t value);
    // The number of Number::from_double; null for NaN and the infinities, which
    // JSON cannot hold. -0.0 keeps its sign ("-0").
    [[nodiscard]] static Value from_double(double value);
    [[nodiscard]] static Value number(Number value);
    // number(Number::from_own_text(text)) with the number made in place.
    [[nodiscard]] static Value own_number(std::string_view text);
    // The text should be UTF-8; the writers replace any invalid byte sequence.
    [[nodiscard]] static Value string(std::string text);
    [[nodiscard]] static Value array(Array items = {});
    [[nodiscard]] static Value object(Object members = {});

    [[nodiscard]] Kind kind() const { return static_cast<Kind>(data_.index()); }
    [[nodiscard]] bool is_null() const { return kind() == Kind::Null; }

    // The payload when the value is of that kind; empty / nullptr otherwise.
    [[nodiscard]] std::optional<bool> as_bool() const;
    [[nodiscard]] const Number* as_number() const { return std::get_if<Number>(&data_); }
    [[nodiscard]] const std::string* as_string() const { return std::get_if<std::string>(&data_); }
    [[nodiscard]] const Array* as_array() const { return std::get_if<Array>(&data_); }
    [[nodiscard]] Array* as_array() { return std::get_if<Array>(&data_); }
    [[nodiscard]] const Object* as_object() const { return std::get_if<Object>(&data_); }
    [[nodiscard]] Object* as_object() { return std::get_if<Object>(&data_); }

    // Same kind and same payload; numbers compare by text ("1.0" != "1").
    friend bool operator==(const Value& a, const Value& b);

  private:
    // Alternatives in the order of Kind.
    std::variant<std::monostate, bool, Number, std::string, Array, Object> data_;
};

struct Member {
    std::string key;
    Value value;
};

inline std::size_t Object::size() const {
    return members_.size();
}
inline bool Object::empty() const {
    return members_.empty();
}
inline Object::const_iterator Object::begin() const {
    return members_.begin();
}
inline Object::const_iterator Object::end() const {
    return members_.end();
}

}  // namespace ko::json

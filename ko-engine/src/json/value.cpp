/*
 * Implements the member operations of a JSON object, plus the factories and equality of a JSON
 * value. An object is a vector of members, so find scans from the front and insertion order needs
 * no extra record. insert goes through find and falls back to append, and append alone can leave a
 * key twice. Equality alternates between the two types: values compare their variants, which
 * compares nested objects member by member and so reaches their values again.
 */
#include "json/value.h"

#include <unordered_set>

namespace ko::json {

namespace {

// Below this many members a pairwise scan beats building a hash set.
constexpr std::size_t kPairwiseScanLimit = 16;

}  // namespace

Value& Object::insert(std::string key, Value value) {
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    return append(std::move(key), std::move(value));
}

Value& Object::append(std::string key, Value value) {
    // push_back may move the members to new storage, so a reference or pointer from an earlier
    // insert, append or find must not be kept across this call.
    members_.push_back(Member{std::move(key), std::move(value)});
    return members_.back().value;
}

const Value* Object::find(std::string_view key) const {
    for (const Member& member : members_)
        if (member.key == key) return &member.value;
    return nullptr;
}

Value* Object::find(std::string_view key) {
    for (Member& member : members_)
        if (member.key == key) return &member.value;
    return nullptr;
}

std::optional<std::string_view> Object::duplicate_key() const {
    if (members_.size() <= kPairwiseScanLimit) {
        // The outer index is the later member, so keys a, b, b, a give b at index 2, not a.
        for (std::size_t i = 1; i < members_.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (members_[j].key == members_[i].key) return members_[i].key;
        return std::nullopt;
    }
    // The views point at the stored keys, which stay put because the scan changes no member.
    std::unordered_set<std::string_view> seen;
    seen.reserve(members_.size());
    for (const Member& member : members_)
        if (!seen.insert(member.key).second) return member.key;
    return std::nullopt;
}

bool operator==(const Object& a, const Object& b) {
    if (a.members_.size() != b.members_.size()) return false;
    for (std::size_t i = 0; i < a.members_.size(); ++i) {
        if (a.members_[i].key != b.members_[i].key) return false;
        if (!(a.members_[i].value == b.members_[i].value)) return false;
    }
    return true;
}

// Each factory builds the payload in place in a null value.
Value Value::boolean(bool value) {
    Value result;
    result.data_.emplace<bool>(value);
    return result;
}

Value Value::integer(std::int64_t value) {
    return number(Number(value));
}

Value Value::from_double(double value) {
    std::optional<Number> number_value = Number::from_double(value);
    if (!number_value) return Value();  // NaN and infinities have no JSON number
    return number(std::move(*number_value));
}

Value Value::number(Number value) {
    Value result;
    result.data_.emplace<Number>(std::move(value));
    return result;
}

Value Value::own_number(std::string_view text) {
    Value result;
    result.data_.emplace<Number>(Number::OwnText{}, text);
    return result;
}

Value Value::string(std::string text) {
    Value result;
    result.data_.emplace<std::string>(std::move(text));
    return result;
}

Value Value::array(Array items) {
    Value result;
    result.data_.emplace<Array>(std::move(items));
    return result;
}

Value Value::object(Object members) {
    Value result;
    result.data_.emplace<Object>(std::move(members));
    return result;
}

std::optional<bool> Value::as_bool() const {
    // A held false comes back as an optional with a value, so test the content, not just its
    // presence.
    if (const bool* b = std::get_if<bool>(&data_)) return *b;
    return std::nullopt;
}

bool operator==(const Value& a, const Value& b) {
    // The variant compares the held alternative first, and two nulls are equal.
    return a.data_ == b.data_;
}

}  // namespace ko::json

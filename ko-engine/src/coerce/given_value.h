// Input values as a caller hands them to a computation, before they are read
// by their declared types.
//
// A compute request writes its inputs as JSON; the desktop's form and the
// question reader may already have recognised a number. Both end up here, in
// one of four cases. The cases are kept apart because the readers treat them
// differently: the Int 1 is a boolean "yes", the Float 1.0 is not.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "json/value.h"

namespace ko::coerce {

// The four cases, in the order of GivenValue's storage.
enum class GivenKind {
    Json,   // null, true/false, an array or an object (any JSON value, held whole)
    Text,   // a text (from a JSON string)
    Int,    // a whole number that fits in 64 bits
    Float,  // any other number; NaN for one beyond the double range
};

class GivenValue {
  public:
    GivenValue() = default;  // the JSON null
    [[nodiscard]] static GivenValue json(json::Value value);
    [[nodiscard]] static GivenValue text(std::string value);
    [[nodiscard]] static GivenValue integer(std::int64_t value);
    [[nodiscard]] static GivenValue real(double value);

    [[nodiscard]] GivenKind kind() const { return static_cast<GivenKind>(data_.index()); }

    // The payload when the value is of that case; nullptr otherwise.
    [[nodiscard]] const json::Value* as_json() const { return std::get_if<json::Value>(&data_); }
    [[nodiscard]] const std::string* as_text() const { return std::get_if<std::string>(&data_); }
    [[nodiscard]] const std::int64_t* as_int() const { return std::get_if<std::int64_t>(&data_); }
    [[nodiscard]] const double* as_float() const { return std::get_if<double>(&data_); }

  private:
    // Alternatives in the order of GivenKind.
    std::variant<json::Value, std::string, std::int64_t, double> data_;
};

// One named input of a request: the name exactly as the caller wrote it.
struct GivenInput {
    std::string name;
    GivenValue value;
};

// The GivenValue of one JSON value of a request. Never fails.
//   null, bool, array, object  Json, a deep copy
//   string                     Text
//   number                     Int when its text is a whole number within 64 bits
//                              ("-0" gives 0); otherwise Float, the nearest double,
//                              NaN when that is infinite: 1000 is Int, 1000.0 and
//                              1e3 are Float 1000.0, 1e400 is Float NaN
[[nodiscard]] GivenValue json_to_input(const json::Value& value);

}  // namespace ko::coerce

// The typed value a procedure receives for one input, after the input was read
// by its declared type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ko::coerce {

// One edge of an edge-list input: two node names (trimmed, never empty) and an
// optional weight. Either every edge of a list has a weight or none has.
struct InputEdge {
    std::string u;
    std::string v;
    std::optional<double> weight;

    friend bool operator==(const InputEdge&, const InputEdge&) = default;
};

// Rows of equal, non-zero length; at least one row.
using InputMatrix = std::vector<std::vector<double>>;

// The cases, in the order of InputValue's storage.
enum class InputKind {
    Number,   // a number read by the compute road (in SI units)
    Integer,  // type "integer"
    Text,     // types "text" and "choice"
    Bool,     // type "boolean"
    Vector,   // type "vector"
    Matrix,   // type "matrix"
    Edges,    // type "edges"
};

class InputValue {
  public:
    [[nodiscard]] static InputValue number(double value);
    [[nodiscard]] static InputValue integer(std::int64_t value);
    [[nodiscard]] static InputValue text(std::string value);
    [[nodiscard]] static InputValue boolean(bool value);
    [[nodiscard]] static InputValue vector(std::vector<double> values);
    [[nodiscard]] static InputValue matrix(InputMatrix rows);
    [[nodiscard]] static InputValue edges(std::vector<InputEdge> edges);

    [[nodiscard]] InputKind kind() const { return static_cast<InputKind>(data_.index()); }

    // The payload when the value is of that case; nullptr otherwise.
    [[nodiscard]] const double* as_number() const { return get<InputKind::Number>(); }
    [[nodiscard]] const std::int64_t* as_integer() const { return get<InputKind::Integer>(); }
    [[nodiscard]] const std::string* as_text() const { return get<InputKind::Text>(); }
    [[nodiscard]] const bool* as_bool() const { return get<InputKind::Bool>(); }
    [[nodiscard]] const std::vector<double>* as_vector() const { return get<InputKind::Vector>(); }
    [[nodiscard]] const InputMatrix* as_matrix() const { return get<InputKind::Matrix>(); }
    [[nodiscard]] const std::vector<InputEdge>* as_edges() const { return get<InputKind::Edges>(); }

    // Same case and equal payload (doubles compared with ==).
    friend bool operator==(const InputValue&, const InputValue&) = default;

  private:
    using Data = std::variant<double, std::int64_t, std::string, bool, std::vector<double>,
                              InputMatrix, std::vector<InputEdge>>;

    template <InputKind K>
    [[nodiscard]] const std::variant_alternative_t<static_cast<std::size_t>(K), Data>* get() const {
        return std::get_if<static_cast<std::size_t>(K)>(&data_);
    }

    explicit InputValue(Data data) : data_(std::move(data)) {}

    Data data_;  // alternatives in the order of InputKind
};

}  // namespace ko::coerce

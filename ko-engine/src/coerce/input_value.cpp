/*
 * Each factory builds the storage by slot number, not by type, and hands it to the private
 * constructor. The number must equal the position of the matching InputKind, because kind() casts
 * the stored index straight to that enum and the as_ accessors look up by it.
 */
#include "coerce/input_value.h"

#include <utility>

namespace ko::coerce {

InputValue InputValue::number(double value) {
    return InputValue(Data(std::in_place_index<0>, value));
}

InputValue InputValue::integer(std::int64_t value) {
    return InputValue(Data(std::in_place_index<1>, value));
}

InputValue InputValue::text(std::string value) {
    return InputValue(Data(std::in_place_index<2>, std::move(value)));
}

InputValue InputValue::boolean(bool value) {
    return InputValue(Data(std::in_place_index<3>, value));
}

InputValue InputValue::vector(std::vector<double> values) {
    return InputValue(Data(std::in_place_index<4>, std::move(values)));
}

InputValue InputValue::matrix(InputMatrix rows) {
    return InputValue(Data(std::in_place_index<5>, std::move(rows)));
}

InputValue InputValue::edges(std::vector<InputEdge> edges) {
    return InputValue(Data(std::in_place_index<6>, std::move(edges)));
}

}  // namespace ko::coerce

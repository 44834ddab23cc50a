/*
 * Converts one coerced input by switching on its kind and reading the accessor that belongs to
 * that kind. Scalars and vectors go straight to a value constructor, while matrices and edge lists
 * are built from the inside out, with the rows or tuples made first and the outer list last.
 */
#include "pyedge/value_from_input.h"

#include <vector>

#include "py/list_value.h"
#include "py/str_value.h"
#include "py/tuple_value.h"

namespace ko::pyedge {

using coerce::InputKind;
using py::RuntimeValue;

namespace {

RuntimeValue matrix_value(const coerce::InputMatrix& rows) {
    std::vector<RuntimeValue> lists;
    lists.reserve(rows.size());
    for (const std::vector<double>& row : rows)
        lists.push_back(py::new_float_list_value(row));
    return py::new_list_value(std::move(lists));
}

RuntimeValue edges_value(const std::vector<coerce::InputEdge>& edges) {
    std::vector<RuntimeValue> tuples;
    tuples.reserve(edges.size());
    for (const coerce::InputEdge& edge : edges) {
        std::vector<RuntimeValue> items{py::new_str_value(edge.u), py::new_str_value(edge.v)};
        // The length of each tuple depends on its own edge, so one list can mix pairs and triples.
        if (edge.weight) items.push_back(py::float_value(*edge.weight));
        tuples.push_back(py::new_tuple_value(std::move(items)));
    }
    return py::new_list_value(std::move(tuples));
}

}  // namespace

RuntimeValue value_from_input(const coerce::InputValue& input) {
    switch (input.kind()) {
        case InputKind::Number:
            // The accessor's result is dereferenced unchecked here and in the cases below, so each
            // case must use the accessor matching its kind.
            return py::float_value(*input.as_number());
        case InputKind::Integer:
            return py::int_value(*input.as_integer());
        case InputKind::Text:
            return py::new_str_value(*input.as_text());
        case InputKind::Bool:
            return py::bool_value(*input.as_bool());
        case InputKind::Vector:
            return py::new_float_list_value(*input.as_vector());
        case InputKind::Matrix:
            return matrix_value(*input.as_matrix());
        case InputKind::Edges:
            return edges_value(*input.as_edges());
    }
    return py::none_value();  // not reached: every case is handled above
}

}  // namespace ko::pyedge

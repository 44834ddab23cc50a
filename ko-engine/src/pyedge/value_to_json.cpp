#include "pyedge/value_to_json.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "py/big_int_value.h"
#include "py/borrow.h"
#include "py/dict_value.h"
#include "py/fraction_value.h"
#include "py/list_value.h"
#include "py/mpf_value.h"
#include "py/poly_value.h"
#include "py/str_value.h"
#include "py/sym_value.h"
#include "py/tuple_value.h"
#include "pyfmt/float_repr.h"
#include "pyfmt/int_text.h"
#include "pyfmt/value_text.h"
#include "sym/print.h"

namespace ko::pyedge {

using py::Kind;
using py::RuntimeValue;

namespace {

// A float as JSON: float_repr's text ("100.0", "1e-05"), so a float stays a
// float for the reader; x + 0.0 turns -0.0 into 0.0. JSON has no NaN or infinity.
// The repr of a finite float is always a JSON number text.
json::Value float_json(double x) {
    if (!std::isfinite(x)) return json::Value();
    return json::Value::own_number(pyfmt::float_repr_text(x + 0.0).view());
}

json::Value big_int_json(const RuntimeValue& v) {
    auto digits = pyfmt::int_text_limited(py::big_int_of(v));
    if (!digits) return json::Value();  // past the digit limit
    auto number = json::Number::from_text(*digits);
    return number ? json::Value::number(std::move(*number)) : json::Value();
}

// The conversion with the containers being converted on the way down: a list,
// set or dict met again inside itself has no JSON form and becomes null
// (recursing into it would never end).
class JsonWriter {
  public:
    json::Value convert(const RuntimeValue& v) {
        switch (v.kind()) {
            case Kind::None:
            case Kind::Function:
            case Kind::Pattern:
            case Kind::Match:
                return json::Value();
            case Kind::Bool:
                return json::Value::boolean(v.as_bool());
            case Kind::Int:
                return json::Value::integer(v.as_int());
            case Kind::BigInt:
                return big_int_json(v);
            case Kind::Float:
                return float_json(v.as_float());
            case Kind::Complex: {
                json::Object parts;
                parts.insert("re", float_json(v.as_complex().re));
                parts.insert("im", float_json(v.as_complex().im));
                return json::Value::object(std::move(parts));
            }
            case Kind::Fraction:
                return float_json(py::fraction_to_double(py::fraction_of(v)));
            case Kind::Mpf:
                return float_json(py::mpf_to_f64(v));
            case Kind::Str:
                return json::Value::string(std::string(py::str_bytes(v)));
            case Kind::List:
            case Kind::Set:
                return list_json(v);
            case Kind::Tuple:
                return items_json(py::tuple_box(v).items);
            case Kind::Dict:
                return dict_json(v);
            case Kind::Sym: {
                // An expression with a numeric value (no free symbol) is that
                // number; any other is its printed text.
                if (const auto x = py::sym_to_f64(v)) return float_json(*x);
                return json::Value::string(pyfmt::value_repr(v));
            }
            case Kind::Poly:
                return json::Value::string(sym::sym_print(sym::poly_as_expr(py::poly_of(v))));
        }
        return json::Value();  // not reached: every kind is handled above
    }

  private:
    json::Value items_json(const std::vector<RuntimeValue>& items) {
        json::Array array;
        array.reserve(items.size());
        for (const RuntimeValue& item : items)
            array.push_back(convert(item));
        return json::Value::array(std::move(array));
    }

    json::Value list_json(const RuntimeValue& v) {
        if (on_path(v)) return json::Value();
        py::ListBox& box = py::list_box(v);
        py::ReadBorrow read(box);
        path_.push_back(&box);
        json::Value array = items_json(box.items);
        path_.pop_back();
        return array;
    }

    json::Value dict_json(const RuntimeValue& v) {
        if (on_path(v)) return json::Value();
        py::DictBox& box = py::dict_box(v);
        py::ReadBorrow read(box);
        path_.push_back(&box);
        json::Object members;
        for (const py::DictEntry& entry : box.entries) {
            // Keys of any kind by their plain text: the int 1 and the text '1'
            // are one key, and the later value wins in the first one's place.
            members.insert(pyfmt::value_to_text(entry.key), convert(entry.value));
        }
        path_.pop_back();
        return json::Value::object(std::move(members));
    }

    bool on_path(const RuntimeValue& v) const {
        return std::find(path_.begin(), path_.end(), v.box()) != path_.end();
    }

    std::vector<const py::Box*> path_;  // the lists, sets and dicts being converted
};

}  // namespace

json::Value value_to_json(const RuntimeValue& v) {
    // Most outputs are floats, which need no container bookkeeping.
    if (v.kind() == Kind::Float) return float_json(v.as_float());
    return JsonWriter().convert(v);
}

json::Array values_to_json(std::span<const RuntimeValue> values) {
    json::Array array;
    array.reserve(values.size());
    for (const RuntimeValue& v : values)
        array.push_back(value_to_json(v));
    return array;
}

}  // namespace ko::pyedge

#include "pyfmt/value_text.h"

#include <algorithm>
#include <utility>

#include "py/big_int_value.h"
#include "py/borrow.h"
#include "py/dict_value.h"
#include "py/fraction_value.h"
#include "py/list_value.h"
#include "py/match_value.h"
#include "py/mpf_value.h"
#include "py/pattern_value.h"
#include "py/str_value.h"
#include "py/tuple_value.h"
#include "pyfmt/float_repr.h"
#include "pyfmt/int_text.h"
#include "pyfmt/repr_layout.h"
#include "pyfmt/string_repr.h"
#include "pyfmt/symbolic_text.h"

namespace ko::pyfmt {

namespace {

using py::Kind;
using py::RuntimeValue;

// The containers whose text is being written on this thread, outermost first.
// Values never leave their thread, so a per-thread list sees every cycle.
thread_local std::vector<const py::Box*> open_containers;

// Marks a container's box as being written for its lifetime, unless it already
// is: then the container has been met again inside itself (again() is true)
// and its text is the ellipsis form, as Python writes it.
class OpenContainer {
  public:
    explicit OpenContainer(const py::Box* box)
        : again_(std::find(open_containers.begin(), open_containers.end(), box) !=
                 open_containers.end()) {
        if (!again_) open_containers.push_back(box);
    }
    ~OpenContainer() {
        if (!again_) open_containers.pop_back();
    }
    OpenContainer(const OpenContainer&) = delete;
    OpenContainer& operator=(const OpenContainer&) = delete;

    [[nodiscard]] bool again() const { return again_; }

  private:
    bool again_;
};

std::string list_text(const RuntimeValue& v) {
    OpenContainer open(v.box());
    if (open.again()) return "[...]";
    py::ListBox& box = py::list_box(v);
    py::ReadBorrow read(box);
    return list_repr(element_reprs(box.items));
}

std::string set_text(const RuntimeValue& v) {
    OpenContainer open(v.box());
    if (open.again()) return "{...}";
    py::ListBox& box = py::list_box(v);
    py::ReadBorrow read(box);
    return set_repr(element_reprs(box.items));
}

std::string tuple_text(const RuntimeValue& v) {
    // A tuple reaches itself only through a list, set or dict inside it, but it
    // is written "(...)" when met again, as Python does.
    OpenContainer open(v.box());
    if (open.again()) return "(...)";
    return tuple_repr(element_reprs(py::tuple_box(v).items));
}

std::string dict_text(const RuntimeValue& v) {
    OpenContainer open(v.box());
    if (open.again()) return "{...}";
    py::DictBox& box = py::dict_box(v);
    py::ReadBorrow read(box);
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(box.entries.size());
    for (const py::DictEntry& entry : box.entries)
        entries.emplace_back(value_repr(entry.key), value_repr(entry.value));
    return dict_repr(entries);
}

}  // namespace

std::string value_to_text(const RuntimeValue& v) {
    switch (v.kind()) {
        case Kind::Str:
            return std::string(py::str_bytes(v));
        case Kind::Fraction:
            return fraction_text(py::fraction_of(v));
        default:
            return value_repr(v);
    }
}

std::string value_repr(const RuntimeValue& v) {
    switch (v.kind()) {
        case Kind::None:
            return "None";
        case Kind::Bool:
            return v.as_bool() ? "True" : "False";
        case Kind::Int:
            return std::to_string(v.as_int());
        case Kind::BigInt:
            return big_int_repr(py::big_int_of(v));
        case Kind::Float:
            return float_repr(v.as_float());
        case Kind::Complex:
            return complex_repr(v.as_complex().re, v.as_complex().im);
        case Kind::Fraction:
            return fraction_repr(py::fraction_of(v));
        case Kind::Str:
            return string_repr(py::str_bytes(v));
        case Kind::List:
            return list_text(v);
        case Kind::Tuple:
            return tuple_text(v);
        case Kind::Dict:
            return dict_text(v);
        case Kind::Set:
            return set_text(v);
        case Kind::Function:
            return "<function>";
        case Kind::Pattern:
            return pattern_repr(py::pattern_box(v).text);
        case Kind::Match: {
            const py::MatchBox& box = py::match_box(v);
            return match_repr(box.subject, box.start, box.end);
        }
        case Kind::Sym:
            return sym_text(v);
        case Kind::Poly:
            return poly_text(v);
        case Kind::Mpf:
            return mpf_repr(py::mpf_to_f64(v));
    }
    return "None";  // not reached: every kind is handled above
}

std::vector<std::string> element_reprs(std::span<const RuntimeValue> values) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const RuntimeValue& value : values)
        texts.push_back(value_repr(value));
    return texts;
}

}  // namespace ko::pyfmt

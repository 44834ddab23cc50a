/*
 * Routes a method call to the function that implements it, judged solely by the kind of the
 * receiver. The name and arguments pass through unread, so argument checks and the error for an
 * unknown name belong to the called family, and its result or exception is returned unchanged.
 */
#include "pymethods/invoke_method.h"

#include <string>

#include "pymethods/dict_methods.h"
#include "pymethods/list_methods.h"
#include "pymethods/set_methods.h"
#include "pymethods/str_methods.h"
#include "pymethods/symbolic_methods.h"
#include "pyre/match_attributes.h"
#include "pyre/pattern_methods.h"

namespace ko::pymethods {

py::RuntimeResult invoke_method(const py::RuntimeValue& receiver, std::string_view name,
                                std::span<const py::RuntimeValue> args) {
    switch (receiver.kind()) {
        case py::Kind::List:
            return list_method(receiver, name, args);
        case py::Kind::Tuple:
            return tuple_method(receiver, name, args);
        case py::Kind::Str:
            return str_method(receiver, name, args);
        case py::Kind::Dict:
            return dict_method(receiver, name, args);
        case py::Kind::Set:
            return set_method(receiver, name, args);
        case py::Kind::Pattern:
            return pyre::pattern_method(receiver, name, args);
        case py::Kind::Match:
            return pyre::match_attribute(receiver, name, args);
        case py::Kind::Sym:
            return sym_method(receiver, name, args);
        case py::Kind::Poly:
            return poly_method(receiver, name, args);
        // Kinds without methods are listed one by one rather than under a default, so a compiler
        // that checks switches over enums can point out a newly added kind. They leave the switch
        // and reach the raise below.
        case py::Kind::None:
        case py::Kind::Bool:
        case py::Kind::Int:
        case py::Kind::BigInt:
        case py::Kind::Float:
        case py::Kind::Complex:
        case py::Kind::Fraction:
        case py::Kind::Function:
        case py::Kind::Mpf:
            break;
    }
    return py::raise(py::ExceptionKind::Unsupported, "method ." + std::string(name));
}

}  // namespace ko::pymethods

#include "pyfmt/symbolic_text.h"

namespace ko::pyfmt {

std::string sym_text(const py::RuntimeValue&) {
    return "<symbolic expression>";
}

std::string poly_text(const py::RuntimeValue&) {
    return "<polynomial>";
}

}  // namespace ko::pyfmt

// re.Pattern: a compiled pattern in a shared immutable box.
//
// The compiled pattern is the regex module's (pyre/compiled_pattern.h), held
// here through a forward declaration so that the runtime core does not depend
// on the regex module: the shared pointer's deleter is bound where the pointer
// is made, in that module. Beside it the box keeps a view of the pattern text,
// which is all the text of the value needs, so the value texts read it without
// the regex module either. Values of this kind are always true, never equal
// and never identical.
#pragma once

#include <memory>
#include <string_view>

#include "py/value.h"

namespace ko::pyre {
struct CompiledPattern;
}

namespace ko::py {

// Invariant: `text` views the pattern text inside *pattern (which the box keeps
// alive and which never changes); both are empty only in a default box.
struct PatternBox : Box {
    std::shared_ptr<const pyre::CompiledPattern> pattern;
    std::string_view text;  // the pattern exactly as its maker passed it
};

// The box of a re.Pattern value.
[[nodiscard]] inline const PatternBox& pattern_box(const RuntimeValue& v) {
    return static_cast<const PatternBox&>(*v.box());
}

}  // namespace ko::py

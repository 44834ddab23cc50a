// re.Match: a match in a shared immutable box.
//
// The match data is the regex module's (pyre/match_data.h), held here through a
// forward declaration so that the runtime core does not depend on the regex
// module: the shared pointer's deleter is bound where the pointer is made, in
// that module. Beside it the box keeps a view of the subject and the byte span
// of the whole match, which is all the text of the value needs, so the value
// texts read them without the regex module either. Values of this kind are
// always true, never equal and never identical.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "py/value.h"

namespace ko::pyre {
struct MatchData;
}

namespace ko::py {

// Invariant: `subject` views the subject text kept alive by *match (which never
// changes), and [start, end) is the byte span of its group 0 in that text
// (0, 0 when group 0 took no part); all are empty only in a default box.
struct MatchBox : Box {
    std::shared_ptr<const pyre::MatchData> match;
    std::string_view subject;  // the whole text that was searched
    std::size_t start = 0;     // byte offsets of the whole match in `subject`
    std::size_t end = 0;
};

// The box of a re.Match value.
[[nodiscard]] inline const MatchBox& match_box(const RuntimeValue& v) {
    return static_cast<const MatchBox&>(*v.box());
}

}  // namespace ko::py

// The documented questions the question tests ask again in other writings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pack/engine_pack.h"
#include "support/answer_fields.h"

namespace ko::ask::testing {

struct DocumentedQuestion {
    std::string question;
    std::string key;
};

// Every documented question, or only those whose documented outcome is
// `outcome`.
inline std::vector<DocumentedQuestion> documented_questions(const pack::EnginePack& pack,
                                                            std::string_view outcome = {}) {
    std::vector<DocumentedQuestion> out;
    for (const json::Value& entry : pack.forms)
        if (!text_of(entry, "q").empty() &&
            (outcome.empty() || text_of(entry, "outcome") == outcome))
            out.push_back({text_of(entry, "q"), text_of(entry, "key")});
    return out;
}

}  // namespace ko::ask::testing

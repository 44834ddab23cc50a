// The model's reading terms for formula relations, taken from the model
// data's "terms" object: wordings the relation reader declines, the situation
// tags a wording or a stated quantity sets, and the values a wording implies.
// A missing entry, or one of another shape, reads as empty.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "json/value.h"

namespace ko::ask {

// A phrase that sets a situation tag ("from rest" -> from_rest).
struct ContextTerm {
    std::string phrase;
    std::string tag;
};

// A value the wording implies for the first open symbol of a kind and role
// ("from rest": an initial speed of 0 m/s).
struct ImpliedTerm {
    std::string kind;
    std::string phrase;
    std::string role;  // "plain" when the entry names none
    std::string unit;
    double value = 0.0;  // NaN when the entry's value is no number
};

struct RelationTerms {
    std::vector<std::string> unsupported;
    std::vector<std::string> sign;
    std::vector<std::string> refine;
    std::vector<ContextTerm> context;
    std::vector<std::pair<std::string, std::string>> kind_tags;  // (kind, tag), stored order
    std::vector<std::string> role_default_tags;
    std::vector<ImpliedTerm> implied;
};

[[nodiscard]] RelationTerms read_relation_terms(const json::Value& terms);

}  // namespace ko::ask

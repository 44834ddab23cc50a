// A procedure capability of the model data: what it is called, what it takes,
// what it gives, and the texts the question reader and the pages show for it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pack/input_spec.h"
#include "pack/pack_expr.h"
#include "pack/shared_text.h"

namespace ko::pack {

struct ProcedurePlan;  // pack/procedure_plan.h

struct OutputSpec {
    std::string symbol;               // the output's name
    std::string kind;                 // quantity kind name
    SharedText meaning;               // description
    std::optional<PackExprRef> expr;  // its formula, for a capability computed without a procedure
};

// A condition the inputs must meet: `diff` compared with 0 by `op`
// (">", "<", ">=", "<=", "!=").
struct ConditionSpec {
    std::string text;  // the condition as shown to the user
    PackExprRef diff;
    std::string op;
};

// lhs = rhs, checked after a formula capability computed its outputs.
struct EquationSpec {
    PackExprRef lhs;
    PackExprRef rhs;
};

struct ProcedureSpec {
    std::string key;                  // capability key, "ie_eoq"
    SharedText name;                  // display name
    SharedText method;                // one-line description of the method
    std::string primary;              // symbol of the main output
    std::vector<InputSpec> inputs;    // declared order
    std::vector<OutputSpec> outputs;  // declared order
    std::vector<ConditionSpec> conditions;
    std::vector<EquationSpec> equations;
    SharedTextList assumptions;
    std::string structured_example;  // "solve('ie_eoq', demand=1200, ...)"
    std::string topic;
    std::vector<std::string> keywords;
    std::vector<std::string> templates;
    std::vector<std::string> questions;
    bool native = false;  // computed by a procedure of the model
    // Resolved by the loader against the pack's kinds; empty for a procedure
    // built by hand.
    std::shared_ptr<const ProcedurePlan> plan;
};

}  // namespace ko::pack

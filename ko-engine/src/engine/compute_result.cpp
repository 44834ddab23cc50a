/*
 * Builds the results shared by several failure paths and looks up unit texts. Both failure
 * builders start from new_compute_result, which leaves all fields but the outcome and message at
 * their defaults.
 */
#include "engine/compute_result.h"

#include <utility>

#include "pack/procedure_plan.h"

namespace ko::engine {

ComputeResult new_compute_result(std::string_view outcome, std::string message) {
    ComputeResult result;
    result.outcome = outcome;
    result.message = std::move(message);
    return result;
}

ComputeResult invalid_input_result(const pack::ProcedureSpec& spec, const std::vector<SiEntry>& si,
                                   std::string message) {
    std::string sentence = spec.name;
    // With the name "Mean" and the message "x: 'a' is not a number", the sentence becomes "Mean:
    // x: 'a' is not a number."
    sentence += ": ";
    sentence += message;
    sentence += '.';
    ComputeResult result = new_compute_result(OUTCOME_INVALID_INPUT, std::move(sentence));
    result.solved_for = spec.primary;
    result.si = si;
    return result;
}

ComputeResult internal_error_result() {
    return new_compute_result(OUTCOME_INTERNAL_ERROR, std::string(INTERNAL_ERROR_MESSAGE));
}

std::string_view kind_unit_text(const pack::EnginePack& pack, std::string_view kind) {
    return pack::kind_unit(pack.kinds, kind);
}

}  // namespace ko::engine

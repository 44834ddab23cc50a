// The engine's answer read back into the record a capability page shows: its
// outcome, one row per output, the method line, the assumptions and the
// explanation. Lenient: a key missing or of another JSON type reads as empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/compute_form.h"
#include "data/pack_data.h"

namespace korvel::desktop {

// One output row of a result.
struct ResultRow {
    std::string name;
    std::string meaning;     // the form input's, else the display output's, else empty
    std::string value_text;  // as shown: "none", "true", "false" or the formatted value
    std::string exact_text;  // as the engine wrote it
    std::string unit;        // "1" shows as empty
};

// The record the page shows of one computation.
struct ResultView {
    std::string outcome;
    std::string message;
    std::vector<ResultRow> rows;  // empty unless solved
    std::string method_line;      // "name: equation"; empty unless solved
    std::vector<std::string> assumptions;
    std::optional<std::string> explanation;
    double elapsed_ms = 0.0;  // the request parsed, answered and written
    bool solved = false;
};

// The record of a ComputeResult's JSON text (anything that does not parse
// reads as null: INTERNAL_ERROR) for the form that asked. `display` is the
// model's display data, or nullptr: its output meanings and explanation
// templates are then not consulted. `elapsed_ms` is left at 0.
[[nodiscard]] ResultView read_result_view(std::string_view result_text, const ComputeForm& form,
                                          const PackData* display);

}  // namespace korvel::desktop

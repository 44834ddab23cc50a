/*
 * Builds a truth table by rewriting the user's text inputs once per assignment and re-running the
 * capability on each rewritten set. The entry point picks an output and the text inputs, then
 * follows one of two paths: an assignment list has its values replaced, or formulas have their
 * variables replaced by constants. Either path checks the remaining runs first, collects the cells
 * through Runs::cell into columns indexed by row, and hands them to body_of for drawing. Both
 * paths treat the first variable as the highest bit of the row index, and the ring and the
 * captions depend on that order.
 */
#include "figures/truth_table_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "figures/answer_readers.h"
#include "figures/boolean_readers.h"
#include "figures/figure_labels.h"
#include "figures/truth_grid.h"
#include "figures/value_texts.h"

namespace ko::figures {

namespace {

// Up to 2^4 = 16 rows are drawn as a table; beyond that body_of switches to the map, and the
// captions speak of cells instead of rows.
constexpr std::size_t MAX_GRID_VARIABLES = 4;
// Bounds the formula path at 2^6 = 64 rows per column.
constexpr std::size_t MAX_VARIABLES = 6;
// Formulas after the third stay as the user entered them in every re-run.
constexpr std::size_t MAX_FORMULAS = 3;

struct TextInputValue {
    std::string name;
    std::string text;
};

// The occurrences are offsets into this very text, so the two must stay together unchanged;
// substituted() also needs them in ascending order without overlap.
struct FormulaInput {
    std::string name;
    std::string text;
    std::vector<VariableOccurrence> occurrences;
};

using Inputs = std::vector<coerce::GivenInput>;

// What the kind needs for every re-run.
struct Runs {
    // References and a view only: the runner, the model and the key's characters must outlive this
    // object.
    FigureRunner& runner;
    const pack::EnginePack& model;
    std::string_view key;

    // The output's cell of the re-run's answer; not ok without an answer.
    TruthCell cell(const Inputs& inputs, const std::string& output) const;
};

// Reads an output as a number: a boolean becomes 1 or 0, a finite number stays. The first row with
// the name decides; if its value is of another kind or not finite, later rows of the same name are
// not tried.
std::optional<double> cell_value(const std::vector<AnswerRow>& rows, std::string_view name) {
    for (const AnswerRow& row : rows) {
        if (row.name != name) continue;
        if (auto b = row.value.as_bool()) return *b ? 1.0 : 0.0;
        if (const json::Number* number = row.value.as_number()) {
            const double x = number->to_double();
            if (std::isfinite(x)) return x;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

TruthCell ok_cell(std::optional<double> value) { return value ? TruthCell{true, *value} : TruthCell{}; }

// Asks the runner for one re-run per call, which is why callers compare their row counts with
// runs_left beforehand. A refused run and an unreadable output both end as a cell that is not ok.
TruthCell Runs::cell(const Inputs& inputs, const std::string& output) const {
    const auto answer = runner.rerun_with(inputs);
    if (!answer) return {};
    return ok_cell(cell_value(collect_input_rows(model, key, *answer), output));
}

// Keeps the order of the given inputs, which matters later: the first assignment list wins, and
// formulas are taken from the front.
std::vector<TextInputValue> text_inputs(const FigureContext& context) {
    std::vector<TextInputValue> inputs;
    for (const coerce::GivenInput& given : context.given_inputs) {
        const FigureInput* declared = declared_input(context, given.name);
        if (!declared || declared->type != "text") continue;
        if (auto text = given_value_text(given.value)) inputs.push_back({given.name, std::move(*text)});
    }
    return inputs;
}

// Prefers the primary output, then the first row whose value can be drawn. A name returned from
// here can therefore be read by cell_value on the same rows.
std::optional<std::string> plotted_output(const FigureContext& context) {
    if (!context.primary_output.empty() && cell_value(context.rows, context.primary_output))
        return context.primary_output;
    for (const AnswerRow& row : context.rows)
        if (cell_value(context.rows, row.name)) return row.name;
    return std::nullopt;
}

std::optional<std::string> boolean_output(const FigureContext& context) {
    const auto is_bool = [&](std::string_view name) {
        for (const AnswerRow& row : context.rows)
            if (row.name == name) return row.value.as_bool().has_value();
        return false;
    };
    if (!context.primary_output.empty() && is_bool(context.primary_output)) return context.primary_output;
    // Tests whether the value is a boolean, not whether it is true: an answer of false qualifies
    // as well.
    for (const AnswerRow& row : context.rows)
        if (row.value.as_bool()) return row.name;
    return std::nullopt;
}

// Changes only the letters A to Z, so the bytes of other UTF-8 characters stay intact.
std::string ascii_lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

// The token for bit b in the style of the token the user wrote.
std::string replacement(std::string_view token, bool b) {
    // Keeps digit, single letter or word, and the case: for b = false, "1" gives "0", "T" gives
    // "F", "TRUE" gives "FALSE" and "True" gives "False".
    const std::string lower = ascii_lower(token);
    if (lower == "0" || lower == "1") return b ? "1" : "0";
    std::string word = lower.size() == 1 ? (b ? "t" : "f") : (b ? "true" : "false");
    if (std::ranges::all_of(token, is_upper)) {
        for (char& c : word) c = static_cast<char>(c - 'a' + 'A');
        return word;
    }
    // An empty token already returned above, since all_of holds for an empty range, so front() has
    // a character to read.
    if (is_upper(token.front())) return capitalize_first(word);
    return word;
}

// Failed cells are not counted, so the captions' "x of y" sets the known nonzero cells against all
// rows.
std::size_t nonzero(const std::vector<TruthCell>& cells) {
    return static_cast<std::size_t>(
        std::ranges::count_if(cells, [](const TruthCell& c) { return c.ok && c.value != 0.0; }));
}

std::string body_of(const std::vector<std::string>& variables, const std::vector<TruthColumn>& columns,
                    std::optional<std::size_t> ring, std::string_view label) {
    if (variables.size() <= MAX_GRID_VARIABLES) return truth_grid(variables, columns, ring, label);
    // The map has room for one output and takes the last column, so a caller must put the column
    // its caption counts at the end, and must pass at least one.
    return karnaugh_grid(variables, columns.back().cells, ring, label);
}

// Varies the values of one assignment list through all 2^n combinations, leaving the other inputs
// as entered. Gives nothing when the runs do not suffice or fewer than two cells come out.
std::optional<FigureDraft> assignment_figure(const Runs& runs, const FigureContext& context,
                                             const TextInputValue& input,
                                             const std::vector<AssignmentEntry>& entries,
                                             const std::string& output) {
    const std::size_t n = entries.size();
    const std::size_t rows = std::size_t{1} << n;
    // The user's own row needs no re-run, so three entries with 8 rows need only 7 runs left.
    if (runs.runner.runs_left() + 1 < rows) return std::nullopt;
    std::size_t user_row = 0;
    std::vector<std::string> names;
    for (const AssignmentEntry& entry : entries) {
        const std::string token = ascii_lower(
            std::string_view(input.text).substr(entry.value_start, entry.value_end - entry.value_start));
        // Builds the index from the highest bit down: values 1, 0, 1 give 1, then 2, then 5. A
        // token other than true, t or 1 counts as 0.
        user_row = 2 * user_row + (token == "true" || token == "1" || token == "t" ? 1 : 0);
        names.push_back(entry.name);
    }
    // The output comes from plotted_output on these same rows, so a value is found here; it fills
    // the user's row and closes the caption.
    const std::optional<double> value0 = cell_value(context.rows, output);
    TruthColumn column{output, {}};
    for (std::size_t r = 0; r < rows; ++r) {
        // Still pushes a cell, because a cell's position in the column is its row index.
        if (r == user_row) {
            column.cells.push_back(ok_cell(value0));
            continue;
        }
        // Copies the text between the values unchanged and replaces only the values. Offsets refer
        // to the original text, so the entries must come in ascending order. For "a = 1, b = 0"
        // and r = 1 the result is "a = 0, b = 1".
        std::string text;
        std::size_t copied = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const AssignmentEntry& entry = entries[i];
            text += input.text.substr(copied, entry.value_start - copied);
            const std::string_view token =
                std::string_view(input.text).substr(entry.value_start, entry.value_end - entry.value_start);
            text += replacement(token, ((r >> (n - 1 - i)) & 1) != 0);
            copied = entry.value_end;
        }
        text += input.text.substr(copied);
        column.cells.push_back(runs.cell(with_input_text(context.given_inputs, input.name, text), output));
    }
    // A single known cell shows no dependence, and the user's row alone already supplies one.
    if (std::ranges::count_if(column.cells, [](const TruthCell& c) { return c.ok; }) < 2) return std::nullopt;

    const bool karnaugh = n > MAX_GRID_VARIABLES;
    const std::string label = capitalize_first(strip_unit_suffix(row_label(context.rows, output)));
    const std::string names_text = joined(names, ", ");
    const std::size_t count = nonzero(column.cells);
    std::string caption = label + " for each of the " + std::to_string(rows) +
                          " assignments of 0 and 1 to " + names_text +
                          (karnaugh ? " (cells ordered as a Karnaugh map)" : "") +
                          ", each computed with that assignment as " + input.name +
                          " and your other inputs as entered; " + std::to_string(count) + " of " +
                          std::to_string(rows) + " give a nonzero value. " +
                          (karnaugh ? "Ringed cell" : "Ringed row") + ": your " + input.name +
                          " (" + cut_text(input.text, 40) + ") gives " + output + " = " +
                          (value0 ? label_number(*value0) : "") + ".";
    return FigureDraft{"Truth table: " + output + " for every value of " + cut_text(names_text, 40),
                       body_of(names, {column}, user_row, context.answer_label), std::move(caption)};
}

// The text with every variable occurrence written as the constant of its bit in row r.
std::string substituted(const FormulaInput& formula, const std::vector<std::string>& variables, std::size_t r,
                        const std::string& one, const std::string& zero) {
    // With the variables A and B and r = 2, every A becomes `one` and every B becomes `zero`; the
    // text between them is copied as it stands.
    const std::size_t k = variables.size();
    std::string text;
    std::size_t copied = 0;
    for (const VariableOccurrence& occurrence : formula.occurrences) {
        text += formula.text.substr(copied, occurrence.start - copied);
        // Every occurrence must be listed in variables; otherwise i would equal k and the shift
        // count below would wrap around. formula_figure ensures this by collecting the names from
        // the same formulas.
        const auto i = static_cast<std::size_t>(std::ranges::find(variables, occurrence.name) - variables.begin());
        text += ((r >> (k - 1 - i)) & 1) ? one : zero;
        copied = occurrence.end;
    }
    return text + formula.text.substr(copied);
}

// The row an answer object names by its variables' values, and that row's name.
std::optional<std::pair<std::size_t, std::string>> answer_ring(const FigureContext& context,
                                                               const std::vector<std::string>& variables) {
    for (const AnswerRow& row : context.rows) {
        const json::Object* object = row.value.as_object();
        // An empty object would pass the test below and ring row 0, so it is skipped here.
        if (!object || object->empty() || object->size() > variables.size()) continue;
        const bool all_variables = std::ranges::all_of(
            *object, [&](const json::Member& m) { return std::ranges::find(variables, m.key) != variables.end(); });
        if (!all_variables) continue;
        std::size_t index = 0;
        bool usable = true;
        for (const std::string& variable : variables) {
            const json::Value* value = object->find(variable);
            std::size_t bit = 0;
            // A variable the answer leaves out counts as 0: with A, B and C, an answer of A = true
            // and C = 1 gives bits 1, 0, 1 and index 5.
            if (!value) {
                bit = 0;
            } else if (auto b = value->as_bool()) {
                bit = *b ? 1 : 0;
            } else if (const json::Number* number = value->as_number(); number && std::isfinite(number->to_double())) {
                bit = number->to_double() != 0.0 ? 1 : 0;
            } else {
                // A value that is neither a boolean nor a finite number rules out this row only;
                // the search goes on with the next one.
                usable = false;
                break;
            }
            index = 2 * index + bit;
        }
        if (usable) return std::pair{index, row.name};
    }
    return std::nullopt;
}

// Finds which formulas the answer reacts to, gives each of those a column and usually adds the
// answer's own column at the end. The order is fixed: the first probe settles the spelling of the
// constants and the reference value c1 that the later steps compare with.
std::optional<FigureDraft> formula_figure(const Runs& runs, const FigureContext& context,
                                          const std::vector<TextInputValue>& texts) {
    const std::optional<std::string> output = boolean_output(context);
    if (!output) return std::nullopt;
    std::vector<FormulaInput> formulas;
    for (const TextInputValue& text : texts) {
        if (formulas.size() == MAX_FORMULAS) break;
        if (auto reading = read_boolean_formula(text.text))
            formulas.push_back({text.name, text.text, std::move(reading->occurrences)});
    }
    if (formulas.empty()) return std::nullopt;
    std::vector<std::string> variables;
    for (const FormulaInput& formula : formulas)
        for (const VariableOccurrence& occurrence : formula.occurrences) variables.push_back(occurrence.name);
    // std::unique drops only adjacent duplicates, so the sort has to come first. The sorted order
    // also sets each variable's bit and its place in the header.
    std::ranges::sort(variables);
    variables.erase(std::unique(variables.begin(), variables.end()), variables.end());
    const std::size_t k = variables.size();
    if (k > MAX_VARIABLES) return std::nullopt;
    const std::size_t rows = std::size_t{1} << k;
    // Room for one probe and one full column. A formula without variables has a single row and
    // gets no further than the drawable test.
    if (runs.runner.runs_left() < rows + 1) return std::nullopt;

    // Writes the same constant into every formula input and leaves the other inputs as entered.
    const auto all_set_to = [&](const std::string& text) {
        Inputs inputs = context.given_inputs;
        for (const FormulaInput& formula : formulas) inputs = with_input_text(inputs, formula.name, text);
        return inputs;
    };
    // The capability may accept only one spelling of the constants. Whichever pair yields an
    // answer here is used for every later substitution; if neither does, there is no figure.
    std::string one = "1";
    std::string zero = "0";
    TruthCell c1 = runs.cell(all_set_to(one), *output);
    if (!c1.ok) {
        one = "true";
        zero = "false";
        c1 = runs.cell(all_set_to(one), *output);
        if (!c1.ok) return std::nullopt;
    }
    const Inputs base = all_set_to(one);

    std::vector<const FormulaInput*> mattering;
    for (const FormulaInput& formula : formulas) {
        // Counts this probe, the columns already promised, this formula's column and the answer
        // column. With 8 rows and nothing promised yet, 1 + 2 * 8 = 17 runs must be left. The zero
        // check keeps the unsigned subtraction from wrapping.
        const std::uint64_t left = runs.runner.runs_left();
        if ((left > 0 ? left - 1 : 0) < (mattering.size() + 2) * rows) continue;
        // Sets one formula to false while the others stay true. If the answer then differs from
        // c1, it reveals this formula's value; if not, the formula gets no column of its own.
        const TruthCell with_zero = runs.cell(with_input_text(base, formula.name, zero), *output);
        if (with_zero.ok && !(with_zero.value == c1.value)) mattering.push_back(&formula);
    }

    std::vector<TruthColumn> columns;
    for (const FormulaInput* formula : mattering) {
        TruthColumn column{formula->name, {}};
        for (std::size_t r = 0; r < rows; ++r) {
            const TruthCell cell =
                runs.cell(with_input_text(base, formula->name, substituted(*formula, variables, r, one, zero)), *output);
            // With the other formulas held true, an answer equal to c1 means that this formula is
            // true in row r. The cell therefore holds the formula's value, even where the answer
            // itself is the opposite.
            column.cells.push_back(cell.ok ? TruthCell{true, cell.value == c1.value ? 1.0 : 0.0} : TruthCell{});
        }
        columns.push_back(std::move(column));
    }
    // A lone formula that matters is shown by its own column. In every other case the answer is
    // computed with all formulas replaced for the same row, and its column goes last, where the
    // count and the map look for it.
    if (!(formulas.size() == 1 && mattering.size() == 1)) {
        TruthColumn answer{*output, {}};
        for (std::size_t r = 0; r < rows; ++r) {
            Inputs inputs = context.given_inputs;
            for (const FormulaInput& formula : formulas)
                inputs = with_input_text(inputs, formula.name, substituted(formula, variables, r, one, zero));
            answer.cells.push_back(runs.cell(inputs, *output));
        }
        columns.push_back(std::move(answer));
    }
    // One column with two computed cells is enough; the others may be full of failed ones.
    const bool drawable = std::ranges::any_of(columns, [](const TruthColumn& c) {
        return std::ranges::count_if(c.cells, [](const TruthCell& cell) { return cell.ok; }) >= 2;
    });
    if (!drawable) return std::nullopt;

    const auto ring = answer_ring(context, variables);
    const std::size_t count = nonzero(columns.back().cells);
    std::vector<std::string> formula_names;
    for (const FormulaInput& formula : formulas) formula_names.push_back(formula.name);
    std::vector<std::string> others;
    for (const TruthColumn& column : columns)
        if (column.name != *output) others.push_back(column.name);

    const bool karnaugh = k > MAX_GRID_VARIABLES;
    std::string caption = "Every assignment of true (1) and false (0) to " + joined(variables, ", ") + " (" +
                          std::to_string(rows) + " " + (karnaugh ? "cells, ordered as a Karnaugh map" : "rows") +
                          "), each computed with the variables of " + joined(formula_names, " and ") +
                          " replaced by those values. ";
    // Only the lone formula's column is present here, so the count refers to the formula, not to
    // the answer.
    if (others.size() == 1 && columns.back().name != *output) {
        caption += "Column " + others.front() + ": the formula's value in that row; " + std::to_string(count) +
                   " of " + std::to_string(rows) + " rows make it true.";
    } else {
        if (!karnaugh && !others.empty())
            caption += "Columns " + joined(others, ", ") + ": each formula's value in that row; ";
        caption += "column " + *output + " (" + lower_first_word(row_label(context.rows, *output)) +
                   "): the answer for that row's values alone; " + std::to_string(count) + " of " +
                   std::to_string(rows) + " rows give true.";
    }
    if (ring) {
        std::vector<std::string> pairs;
        // Reads the bits back in the order answer_ring packed them: index 5 of three variables
        // gives 1, 0, 1.
        for (std::size_t i = 0; i < k; ++i)
            pairs.push_back(variables[i] + " = " + (((ring->first >> (k - 1 - i)) & 1) ? "1" : "0"));
        caption += " Ringed: " + ring->second + " (" + joined(pairs, ", ") + ").";
    }
    std::optional<std::size_t> ring_row;
    if (ring) ring_row = ring->first;
    return FigureDraft{"Truth table of " + cut_text(joined(formula_names, " and "), 30) + " over " +
                           cut_text(joined(variables, ", "), 30),
                       body_of(variables, columns, ring_row, context.answer_label), std::move(caption)};
}

}  // namespace

std::optional<FigureDraft> truth_table_figure(FigureRunner& runner, const pack::EnginePack& model,
                                              std::string_view key, const FigureContext& context) {
    const std::optional<std::string> output = plotted_output(context);
    if (!output) return std::nullopt;
    const Runs runs{runner, model, key};
    const std::vector<TextInputValue> texts = text_inputs(context);
    // The first text that reads as an assignment list settles the path: if its figure comes to
    // nothing, formulas are not tried. formula_figure chooses its own output, since it needs a
    // boolean one.
    for (const TextInputValue& text : texts)
        if (auto entries = read_assignment_list(text.text))
            return assignment_figure(runs, context, text, *entries, *output);
    return formula_figure(runs, context, texts);
}

}  // namespace ko::figures

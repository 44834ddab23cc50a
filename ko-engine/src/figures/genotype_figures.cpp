/*
 * Turns the text inputs that read as genotypes into at most two figures by running the model again
 * with single genes exchanged. genotype_figures collects the inputs, requires the same genes in
 * the same order in each, and gathers what both figures need in one Plot. The bars are built
 * before the grid, and each first asks the shared runner whether enough runs are left. The value
 * for the genotypes as entered comes from the existing answer and costs no run.
 */
#include "figures/genotype_figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "figures/answer_readers.h"
#include "figures/bar_chart.h"
#include "figures/figure_labels.h"
#include "figures/heat_map.h"
#include "figures/value_texts.h"
#include "unicode/trim.h"

namespace ko::figures {

namespace {

constexpr std::size_t MIN_LETTERS = 2;
constexpr std::size_t MAX_LETTERS = 16;
// Three by three genotypes make nine cells, and the one holding the entered pair is already known.
constexpr std::uint64_t GRID_RUNS = 8;

struct GenotypeInput {
    std::string name;
    std::string text;
    std::vector<std::string> genes;  // two alleles each, as written
};

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Accepts a given input only when it is declared as text and, once trimmed, consists of letter
// pairs that differ at most in case. "AaBb" gives the genes "Aa" and "Bb", while "AB", "Aab" and
// "A1" give nothing.
std::optional<GenotypeInput> genotype_of(const FigureContext& context, const coerce::GivenInput& given) {
    const FigureInput* declared = declared_input(context, given.name);
    if (!declared || declared->type != "text") return std::nullopt;
    const auto text = given_value_text(given.value);
    if (!text) return std::nullopt;
    const std::string trimmed(unicode::trim_white_space(*text));
    const std::size_t n = trimmed.size();
    // The pair loop reads i + 1 without a check of its own and relies on the even length tested
    // here. The upper limit of 16 letters means 8 genes.
    if (n % 2 != 0 || n < MIN_LETTERS || n > MAX_LETTERS) return std::nullopt;
    GenotypeInput input{given.name, trimmed, {}};
    for (std::size_t i = 0; i < n; i += 2) {
        const char x = trimmed[i];
        const char y = trimmed[i + 1];
        if (!ascii_letter(x) || !ascii_letter(y) || ascii_lower(x) != ascii_lower(y)) return std::nullopt;
        input.genes.push_back(trimmed.substr(i, 2));
    }
    return input;
}

// One lower-case letter per gene, in the order typed: "AaBB" gives "ab". Comparing these strings
// ignores the alleles but not the order, so "AaBb" and "BbAa" do not match.
std::string gene_letters(const GenotypeInput& input) {
    std::string letters;
    for (const std::string& gene : input.genes) letters += ascii_lower(gene[0]);
    return letters;
}

// Dominant homozygote, heterozygote (as written when it is one), recessive.
std::array<std::string, 3> genotypes_of(const std::string& gene) {
    const char x = gene[0];
    const char y = gene[1];
    const char upper = ascii_upper(x);
    const char lower = ascii_lower(x);
    // Keeping "aA" as typed lets the callers find the entered genotype by plain string comparison.
    // For "AA" or "aa" the heterozygote is built as "Aa", so exactly one of the three results
    // equals the gene passed in.
    const std::string hetero = x != y ? gene : std::string{upper, lower};
    return {std::string(2, upper), hetero, std::string(2, lower)};
}

std::string with_gene_replaced(const GenotypeInput& input, std::size_t i, const std::string& genotype) {
    std::string text;
    for (std::size_t k = 0; k < input.genes.size(); ++k) text += k == i ? genotype : input.genes[k];
    return text;
}

// What the kind shares between its two figures.
struct Plot {
    // The references and the key are borrowed from the caller of genotype_figures, so a Plot must
    // not outlive that call.
    FigureRunner& runner;
    const pack::EnginePack& model;
    std::string_view key;
    const FigureContext& context;
    OutputRef ref;
    std::optional<double> value0;
    std::string y_title;
    std::string upper_base;
    std::string lower_base;
    std::string output_label;
    std::string value_text;

    // Runs the model with the changed inputs and reads the same output from the new answer. A
    // failed run and an unreadable output both come back as no value, which the figures treat as a
    // gap.
    std::optional<double> rerun(const std::vector<coerce::GivenInput>& inputs) const {
        const auto answer = runner.rerun_with(inputs);
        if (!answer) return std::nullopt;
        return read_output_value(collect_input_rows(model, key, *answer), ref);
    }
};

std::optional<FigureDraft> gene_bars(const Plot& plot, const GenotypeInput& last) {
    // Each gene has three genotypes, one of them already entered, which leaves two runs a gene:
    // "AaBb" needs four.
    if (plot.runner.runs_left() < 2 * last.genes.size()) return std::nullopt;
    std::vector<std::string> categories;
    BarSeries series;
    std::vector<std::size_t> highlights;
    for (std::size_t i = 0; i < last.genes.size(); ++i) {
        for (const std::string& genotype : genotypes_of(last.genes[i])) {
            if (genotype == last.genes[i]) {
                // Taken before the category is appended, so the size is the index of the bar about
                // to be added.
                highlights.push_back(categories.size());
                series.values.push_back(plot.value0);
            } else {
                // A run without a value still adds an entry, which keeps the values in step with
                // the categories.
                series.values.push_back(plot.rerun(
                    with_input_text(plot.context.given_inputs, last.name, with_gene_replaced(last, i, genotype))));
            }
            categories.push_back(genotype);
        }
    }
    // A single bar would leave nothing to compare it with.
    if (std::ranges::count_if(series.values, [](const auto& v) { return v.has_value(); }) <= 1)
        return std::nullopt;
    std::string body = bar_chart(categories, {series}, highlights, "Genotype of one gene of " + last.name,
                                 plot.y_title, plot.context.answer_label);
    if (body.empty()) return std::nullopt;
    return FigureDraft{
        cut_text(plot.upper_base, 50) + " for each genotype of each gene of " + last.name, std::move(body),
        "Each bar: " + plot.lower_base + " with one gene of " + last.name +
            " changed to the genotype under it, every other gene and input as you entered them. Highlighted: your " +
            last.name + " = " + last.text + ", which gives " + plot.output_label + " = " + plot.value_text + "."};
}

// Varies only the first gene of each input, a down the rows and b across the columns; their
// further genes stay as entered.
std::optional<FigureDraft> two_gene_grid(const Plot& plot, const GenotypeInput& a, const GenotypeInput& b) {
    if (plot.runner.runs_left() < GRID_RUNS) return std::nullopt;
    const auto rows = genotypes_of(a.genes[0]);
    const auto columns = genotypes_of(b.genes[0]);
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Cells start as NaN, which the heat map draws as an empty outline, so a failed run leaves a
    // visible gap.
    std::vector<std::vector<double>> cells(3, std::vector<double>(3, nan));
    std::size_t finite = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            std::optional<double> value;
            if (rows[i] == a.genes[0] && columns[j] == b.genes[0]) {
                value = plot.value0;
            } else {
                auto inputs = with_input_text(plot.context.given_inputs, a.name, with_gene_replaced(a, 0, rows[i]));
                // Builds on the inputs already changed for a; starting again from the given inputs
                // would lose the row's genotype.
                inputs = with_input_text(inputs, b.name, with_gene_replaced(b, 0, columns[j]));
                value = plot.rerun(inputs);
            }
            if (value) cells[i][j] = *value;
            // Counts what can be drawn: a run may succeed and still return an infinity or NaN.
            // Fewer than four such cells out of nine give no grid.
            if (std::isfinite(cells[i][j])) ++finite;
        }
    }
    if (finite < 4) return std::nullopt;
    std::vector<std::string> row_labels;
    std::vector<std::string> column_labels;
    for (const std::string& g : rows) row_labels.push_back(a.name + " " + g);
    for (const std::string& g : columns) column_labels.push_back(b.name + " " + g);
    return FigureDraft{
        cut_text(plot.upper_base, 40) + " for every genotype of the first gene of " + a.name + " and " + b.name,
        heat_map(cells, row_labels, column_labels, plot.context.answer_label),
        "Each cell: " + plot.lower_base + " with the first gene of " + a.name + " (row) and of " + b.name +
            " (column) as labelled, every other gene and input as you entered them (your " + a.name + " = " +
            a.text + ", " + b.name + " = " + b.text + "; " + plot.output_label + " = " + plot.value_text + ")."};
}

std::string output_label(const OutputRef& ref) {
    // The stored index counts from 0 and the label from 1, so index 0 reads "[1]". An output
    // without an index keeps its bare name.
    if (!ref.index) return ref.output_name;
    return ref.output_name + "[" + std::to_string(*ref.index + 1) + "]";
}

}  // namespace

std::vector<FigureDraft> genotype_figures(FigureRunner& runner, const pack::EnginePack& model,
                                          std::string_view key, const FigureContext& context) {
    if (context.plotted_outputs.empty()) return {};
    std::vector<GenotypeInput> inputs;
    for (const coerce::GivenInput& given : context.given_inputs)
        if (auto input = genotype_of(context, given)) inputs.push_back(std::move(*input));
    if (inputs.size() < 2) return {};
    for (const GenotypeInput& input : inputs)
        if (gene_letters(input) != gene_letters(inputs.front())) return {};

    // Only the first plotted output is drawn, however many there are.
    const OutputRef& ref = context.plotted_outputs.front();
    const std::string title = output_title(context.rows, ref);
    const std::string plain = strip_unit_suffix(title);
    const std::optional<double> value0 = read_output_value(context.rows, ref);
    // The initialisers follow the order of Plot's fields, and several neighbours are strings, so a
    // swap would still compile. Without a value for the entered inputs the value text is empty.
    const Plot plot{runner,
                    model,
                    key,
                    context,
                    ref,
                    value0,
                    title,
                    capitalize_first(plain),
                    lower_first_word(plain),
                    output_label(ref),
                    value0 ? label_number(*value0) : ""};

    std::vector<FigureDraft> drafts;
    // With exactly two genotype inputs, the one varied here is also the grid's column input.
    // Either figure may be missing without holding back the other.
    if (auto bars = gene_bars(plot, inputs.back())) drafts.push_back(std::move(*bars));
    if (auto grid = two_gene_grid(plot, inputs[0], inputs[1])) drafts.push_back(std::move(*grid));
    return drafts;
}

}  // namespace ko::figures

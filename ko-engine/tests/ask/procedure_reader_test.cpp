// The procedure reader and its phases on a small hand-built model: one with a
// dimensioned quantity kind, list inputs, a choice and two near twins.
#include "ask/procedure_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "ask/capability_names.h"
#include "ask/distinction_checks.h"
#include "ask/list_values.h"
#include "ask/reader_state.h"
#include "ask/stated_values.h"
#include "json/writer.h"

namespace ko::ask {
namespace {

pack::InputSpec input(const char* symbol, const char* meaning, const char* type = "number",
                      const char* kind = "number", bool required = true) {
    pack::InputSpec in;
    in.symbol = symbol;
    in.meaning = meaning;
    in.type = type;
    in.kind = kind;
    in.required = required;
    return in;
}

pack::OutputSpec output(const char* symbol, const char* meaning) {
    pack::OutputSpec o;
    o.symbol = symbol;
    o.meaning = meaning;
    return o;
}

pack::ProcedureSpec procedure(const char* key, const char* name, const char* primary,
                              std::vector<pack::InputSpec> inputs,
                              std::vector<pack::OutputSpec> outputs) {
    pack::ProcedureSpec p;
    p.key = key;
    p.name = name;
    p.primary = primary;
    p.topic = "inventory";
    p.inputs = std::move(inputs);
    p.outputs = std::move(outputs);
    return p;
}

pack::EnginePack fixture() {
    pack::EnginePack pack;
    pack::QuantityKind span;
    span.name = "span";
    span.dim[units::TIME] = {1, 1};
    pack.kinds.emplace("span", span);
    pack.procedures = {
        procedure("t_eoq", "Economic order quantity", "Q",
                  {input("D", "annual demand"), input("S", "ordering cost per order"),
                   input("H", "holding cost per unit per year"),
                   input("n", "number of shifts", "integer", "number", false)},
                  {output("Q", "Economic order quantity"), output("N", "Orders per year"),
                   output("total_cost", "Total annual inventory cost")}),
        procedure("t_span", "Lead time check", "rho",
                  {input("lt", "lead time", "number", "span"),
                   input("rp", "review period", "number", "span")},
                  {output("rho", "Utilisation of the server")}),
        procedure("t_abc", "ABC classification", "classes",
                  {input("usage", "annual usage of each item", "vector"),
                   input("costs", "unit cost of each item", "vector", "number", false),
                   input("weights", "weight table", "matrix", "number", false)},
                  {output("classes", "ABC class of each item")}),
        procedure("t_seq", "Job sequencing", "makespan",
                  {input("times", "processing times", "vector"),
                   input("rule", "sequencing rule", "choice")},
                  {output("makespan", "Makespan of the sequence")}),
        procedure("t_wait", "Queue waiting time", "wq",
                  {input("a", "arrival rate of customers"), input("b", "service rate")},
                  {output("wq", "Mean waiting time in the queue")}),
        procedure("t_length", "Queue length", "lq",
                  {input("a", "arrival rate of customers"), input("b", "service rate")},
                  {output("lq", "Mean number waiting in the queue")}),
        procedure("t_value", "Value of a sample", "v", {input("x", "the value", "number")},
                  {output("v", "Doubled figure")}),
    };
    pack.procedures[3].inputs[1].choices = {"spt", "lpt", "shortest processing time"};
    return pack;
}

const pack::EnginePack& fixture_pack() {
    static const pack::EnginePack pack = fixture();
    return pack;
}

const ReaderIndex& fixture_index() {
    static const ReaderIndex index = build_reader_index(fixture_pack());
    return index;
}

const pack::ProcedureSpec& spec(const char* key) {
    for (const pack::ProcedureSpec& p : fixture_pack().procedures)
        if (p.key == key) return p;
    throw std::logic_error(key);
}

std::string value_text(const coerce::GivenValue& v) {
    if (const double* f = v.as_float()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", *f);
        return "F" + std::string(buffer);
    }
    if (const std::int64_t* i = v.as_int()) return "I" + std::to_string(*i);
    if (const std::string* t = v.as_text()) return "T" + *t;
    return "J" + json::write_compact(*v.as_json());
}

std::string inputs_text(const Reading& r) {
    std::string out;
    for (const coerce::GivenInput& in : r.inputs)
        out += (out.empty() ? "" : " ") + in.name + "=" + value_text(in.value);
    return out;
}

Reading read(const char* key, const char* question) {
    return read_procedure(fixture_index(), fixture_pack(), spec(key), tokenize_question(question));
}

// Runs the value phases only and reports (placed values, doubts, unread).
struct Phases {
    std::string placed;
    std::vector<std::string> doubts;
    std::uint64_t unread = 0;
};

Phases value_phases(const pack::EnginePack& pack, const ReaderIndex& index,
                    const pack::ProcedureSpec& p, const char* question) {
    const QuestionTokens tokens = tokenize_question(question);
    ReaderState state(pack, tokens, p.key);
    state.neighbours = neighbours_of(index, p.key);
    read_named_values(state, index, p);
    read_lists(state, index, p);
    assign_lists(state, index, p);
    read_stated_numbers(state, index, p);
    check_time_units(state);
    read_choices(state, p);
    read_worded_values(state, index, p);
    Reading r;
    for (const pack::InputSpec& in : p.inputs)
        if (auto v = take_given_value(state.placed, in.symbol)) r.inputs.push_back({in.symbol, *v});
    return {inputs_text(r), state.reading.doubts, state.reading.unread};
}

Phases value_phases(const char* key, const char* question) {
    return value_phases(fixture_pack(), fixture_index(), spec(key), question);
}

using Doubts = std::vector<std::string>;

TEST(StatedValues, Table) {
    const struct {
        const char* key;
        const char* question;
        const char* placed;
        Doubts doubts;
        std::uint64_t unread;
    } rows[] = {
        {"t_eoq", "Q = 500 and D = 1200", "D=F1200", {"'500' could not be placed"}, 1},
        // An input holds the value written first; a second one goes nowhere.
        {"t_eoq", "D = 1, D = 2", "D=F1", {"'2' is a second value of D, which is not read"}, 1},
        {"t_eoq", "D = 1, D = 1", "D=F1", {}, 0},
        // "%" stands only on a share: an ordering cost written with it is unread.
        {"t_eoq", "S = 25 % please", "",
         {"'25 %' is not read: '%' stands only on a share such as a fraction or a probability"},
         1},
        {"t_eoq", "S = 500 kg", "",
         {"S is a pure number, but a unit is written after it", "'500 kg' could not be placed"}, 1},
        {"t_eoq", "lam = 3 then", "", {"'3' could not be placed"}, 1},
        {"t_eoq", "D: 12, S = 3, H = 2", "D=F12 S=F3 H=F2", {}, 0},
        // The S after 12 reads as seconds.
        {"t_eoq", "D: 12 S = 3", "S=F3",
         {"D is a pure number, but a unit is written after it", "'12 S' could not be placed"}, 1},
        {"t_eoq", "an annual demand of 1200, ordering cost 40 and holding cost 2",
         "D=F1200 S=F40 H=F2", {}, 0},
        {"t_eoq", "annual demand 2 ^ 10", "", {"'2 ^ 10' is not read as a number"}, 1},
        // A notation the tokenizer splits reads whole, or not at all: never its first piece.
        {"t_eoq", "D = 1,200,000, S = 40", "D=F1200000 S=F40", {}, 0},
        {"t_eoq", "an annual demand of 1,200, ordering cost 4*10^1 and holding cost 10^-0",
         "D=F1200 S=F40 H=F1", {}, 0},
        {"t_eoq", "D = 1_200 and S = 12k", "D=F1200", {"'12k' is not read as a number"}, 1},
        {"t_eoq", "annual demand 1.2M", "", {"'1.2M' is not read as a number"}, 1},
        {"t_eoq", "annual demand ≠ 40", "", {"'≠ 40' is not read as a value"}, 1},
        {"t_eoq", "D = a dozen, S = 40", "S=F40", {"'a dozen' is not read as a value"}, 1},
        {"t_eoq", "number of shifts 3", "n=I3", {}, 0},
        {"t_eoq", "number of shifts 2.5", "", {"'2.5' could not be placed"}, 1},
        {"t_eoq", "cost 40", "", {"'40' could not be placed"}, 1},
        {"t_eoq", "annual demand 40 total", "D=F40",
         {"the words before 40 describe a result, not D"}, 0},
        // A number is read only beside words known to leave it as it is: the
        // rest leave it unread, named as written.
        {"t_eoq", "D = 1200 mio, S = 40", "S=F40", {"'1200 mio' is not read as a number"}, 1},
        {"t_eoq", "D = 1200 zorblat, S = 40", "S=F40",
         {"'1200 zorblat' is not read as a number"}, 1},
        {"t_eoq", "D = zorblat 1200, S = 40", "S=F40",
         {"'zorblat 1200' is not read as a number"}, 1},
        {"t_eoq", "D = 1200-thousand, S = 40", "S=F40",
         {"'1200-thousand' is not read as a number"}, 1},
        {"t_eoq", "D = neg 1200, S = 40", "S=F40", {"'neg 1200' is not read as a number"}, 1},
        {"t_eoq", "D = -$1200, S = 40", "S=F40", {"'-$1200' is not read as a number"}, 1},
        {"t_eoq", "D ~= 1200, S = 40", "S=F40", {"'~= 1200' is not read as a number"}, 1},
        {"t_eoq", "D = 50:30:00, S = 40", "S=F40", {"'50:30:00' is not read as a number"}, 1},
        {"t_eoq", "D = 8 dollars and 50 cents", "",
         {"'8 dollars and 50' is not read as a number"}, 1},
        {"t_eoq", "D = 1200 units per year, S = 40 dollars", "D=F1200 S=F40", {}, 0},
        {"t_eoq", "H = 2 per unit per year", "H=F2", {}, 0},
        // A time basis goes only on an input whose description states it.
        // Twelve months make the year of an input per year, where no other
        // value of the question is monthly.
        {"t_eoq", "D = 1200 per month, S = 40", "D=F14400 S=F40", {}, 0},
        // Where every month is an amount's period, each is read per year;
        // a cost per order has no month to be read in.
        {"t_eoq", "D = 1200 per month, S = 40 per month", "D=F14400",
         {"'40 per month' is not read: its time unit (month) is not the one its input is read in"}, 1},
        {"t_eoq", "S = 40 per year", "",
         {"'40 per year' is not read: its time unit (year) is not the one its input is read in"}, 1},
        // A named input given a text with no value in it keeps no default in silence.
        {"t_eoq", "D = 1200, n = ∞, S = 40", "D=F1200 S=F40", {"'∞' is not read as a value"}, 1},
        {"t_eoq", "D = 1200 and shifts is a dozen", "D=F1200",
         {"'a dozen' is not read as a value"}, 1},
        {"t_span", "lt = 5", "", {"lt needs a unit of its kind", "'5' could not be placed"}, 1},
        {"t_span", "lt = 5 h", "lt=T5 h", {}, 0},
        {"t_span", "lt = 5 kg", "",
         {"lt needs a unit of its kind", "'5 kg' could not be placed"}, 1},
        {"t_span", "lead time 5 h and review period 6 min", "lt=T5 h rp=T6 min", {}, 0},
        {"t_span", "lead time 5", "", {"'5' could not be placed"}, 1},
        {"t_seq", "rule = spt and times 1, 2, 3", "times=J[1,2,3] rule=Tspt", {}, 0},
        {"t_seq", "rule = spt now", "rule=Tspt", {"rule is written as an expression this reader does not read"}, 0},
        {"t_seq", "sequence by shortest processing time", "rule=Tshortest processing time", {}, 0},
        {"t_seq", "is spt or lpt better", "", {"several values of rule are written"}, 0},
        {"t_value", "for 42", "x=F42", {}, 0},
        {"t_value", "doubled figure 42", "", {"'42' could not be placed"}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const Phases p = value_phases(row.key, row.question);
        EXPECT_EQ(p.placed, row.placed);
        EXPECT_EQ(p.doubts, row.doubts);
        EXPECT_EQ(p.unread, row.unread);
    }
}

TEST(StatedValues, SaturatedInt) {
    EXPECT_EQ(saturated_int(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(saturated_int(9.3e18), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(saturated_int(std::ldexp(1.0, 63)), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(saturated_int(-std::ldexp(1.0, 63)), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(saturated_int(-1e300), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(saturated_int(-2.7), -2);
}

TEST(ListValues, Table) {
    const struct {
        const char* key;
        const char* question;
        const char* placed;
        Doubts doubts;
        std::uint64_t unread;
    } rows[] = {
        {"t_abc", "usage 12, 15, 11, 14 and 13", "usage=J[12,15,11,14,13]", {}, 0},
        // Numbers joined by a mark or a joining word make no run and read alone
        // neither: each writing is named.
        {"t_abc",
         "usage 12, 15 and 11, 14",
         "",
         {"'12, 15' is not read as a number", "'15 and 11, 14' is not read as a number"},
         2},
        {"t_abc", "usage 12 and 15", "", {"'12 and 15' is not read as a number"}, 1},
        // Commas followed by a space separate the numbers; one glued between
        // digits groups thousands, or, grouping none, leaves the run unread.
        {"t_abc", "usage 1,500, 2,500, 1,000 and 3,000 units", "usage=J[1500,2500,1000,3000]",
         {}, 0},
        {"t_abc", "usage 1,5, 2,5 and 3,5", "",
         {"'1,5, 2,5' is not read as a list", "'3,5' is not read as a number"}, 2},
        {"t_abc", "usage 100,200,300", "usage=J[100,200,300]", {}, 0},
        // The number after "and" ends the run only where another number follows it.
        {"t_abc", "usage 12, 15, 11 and 14, unit cost 4, 5 and 6",
         "usage=J[12,15,11,14] costs=J[4,5,6]", {}, 0},
        // Every number written alike: a currency sign leaves each as it is, a
        // percent sign makes each a share, which only a share takes; numbers
        // written unlike are no list.
        {"t_abc", "usage $12, $15 and $11", "usage=J[12,15,11]", {}, 0},
        {"t_abc", "usage 12%, 15% and 11%", "", {"'12%, 15% and 11%' could not be placed"}, 1},
        {"t_abc", "usage 12, $15 and 11", "", {"'12, $15 and 11' is not read as a list"}, 1},
        {"t_abc", "usage 12%, 15 and 11%", "", {"'12%, 15 and 11%' is not read as a list"}, 1},
        // A single list goes on the input the words before it name.
        {"t_abc", "unit cost 4, 5 and 6", "costs=J[4,5,6]", {}, 0},
        {"t_abc", "usage [1, 2, 3]", "usage=J[1,2,3]", {}, 0},
        {"t_abc", "usage []", "usage=J[]", {}, 0},
        // A list's neighbours are judged like a number's.
        {"t_abc", "usage [1, 2, 3] thousand", "",
         {"'[1, 2, 3] thousand' is not read as a list"}, 1},
        {"t_abc", "usage approximately [1, 2, 3]", "",
         {"'approximately [1, 2, 3]' is not read as a list"}, 1},
        {"t_abc", "usage 12, 15, 11 zorblat", "",
         {"'12, 15, 11 zorblat' is not read as a list"}, 1},
        // The required vector input stops the walk before the matrix; a list
        // no input takes is named as typed.
        {"t_abc", "usage [[1, 2], [3, 4]]", "", {"'[[1, 2], [3, 4]]' could not be placed"}, 1},
        {"t_abc",
         "annual usage [1, 2, 3] and unit cost [4, 5, 6]",
         "usage=J[1,2,3] costs=J[4,5,6]",
         {},
         0},
        {"t_abc",
         "unit cost [4, 5, 6] and annual usage [1, 2, 3]",
         "usage=J[1,2,3] costs=J[4,5,6]",
         {},
         0},
        {"t_abc",
         "each item [4, 5, 6] and each item [1, 2, 3]",
         "usage=J[4,5,6] costs=J[1,2,3]",
         {"which list is which is not clear from the words before them"},
         0},
        {"t_abc", "[1, 2] [3, 4] [5]", "usage=J[1,2] costs=J[3,4]",
         {"'[5]' could not be placed"}, 1},
        {"t_abc", "[1, 2] [3, 4] and 5, 6 and 7", "usage=J[1,2] costs=J[3,4]",
         {"'5, 6 and 7' could not be placed"}, 1},
        // Pairs are points: a capability that takes no x and y reads none of
        // them, and never two lists of the first pairs.
        {"t_abc",
         "(1, 2) and (3, 4)",
         "",
         {"points written as pairs are read only by a documented form"},
         1},
        {"t_abc",
         "(1, 2, 3) and (4, 5, 6)",
         "usage=J[1,2,3] costs=J[4,5,6]",
         {"points written as pairs are read only by a documented form",
          "points written as pairs are read only by a documented form"},
         0},
        {"t_abc", "usage [a, b]", "", {"a list that is not a list of numbers"}, 0},
        // No list input: the list token still counts, and a run of plain
        // numbers is a list too, none of its numbers a single value.
        {"t_eoq",
         "demand [1, 2, 3] and 4, 5, 6",
         "",
         {"'4, 5, 6' is not read as a list", "'[1, 2, 3]' could not be placed"},
         2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const Phases p = value_phases(row.key, row.question);
        EXPECT_EQ(p.placed, row.placed);
        EXPECT_EQ(p.doubts, row.doubts);
        EXPECT_EQ(p.unread, row.unread);
    }
}

// Percentages and an optional table before a list, on a model of their own.
TEST(StatedValues, PercentagesAndOptionalTables) {
    pack::EnginePack pack;
    pack.procedures = {
        procedure("t_pct", "Service check", "f",
                  {input("p", "service level in percent"),
                   input("r", "interest rate as a fraction"),
                   input("k", "count of servers", "integer", "number", false)},
                  {output("f", "Fill rate")}),
        procedure("t_grid", "Weighted usage", "w",
                  {input("weights", "weight table", "matrix", "number", false),
                   input("usage", "usage of each item", "vector")},
                  {output("w", "Weighted usage")}),
        procedure("t_lone", "Lone count", "c", {input("n", "the number", "integer")},
                  {output("c", "Tally")}),
    };
    const ReaderIndex index = build_reader_index(pack);
    const struct {
        std::size_t procedure;
        const char* question;
        const char* placed;
        Doubts doubts;
        std::uint64_t unread;
    } rows[] = {
        {0, "service level 95 % and interest rate 8 %", "p=F95 r=F0.080000000000000002", {}, 0},
        // An integer input takes neither 2.5 nor a percentage.
        {0, "count of servers 2.5", "", {"'2.5' could not be placed"}, 1},
        {0, "count of servers 40 %", "", {"'40 %' could not be placed"}, 1},
        {0, "count of servers 4", "k=I4", {}, 0},
        {1, "usage [1, 2, 3]", "usage=J[1,2,3]", {}, 0},
        // A count is no share: not even the lone-value rule puts a percentage on it.
        {2, "take 40 %", "", {"'40 %' could not be placed"}, 1},
        {2, "take 2.5", "", {"'2.5' could not be placed"}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const Phases p = value_phases(pack, index, pack.procedures[row.procedure], row.question);
        EXPECT_EQ(p.placed, row.placed);
        EXPECT_EQ(p.doubts, row.doubts);
        EXPECT_EQ(p.unread, row.unread);
    }
}

TEST(ListValues, LevelsAndFit) {
    const pack::InputSpec vector = input("v", "", "vector");
    const pack::InputSpec matrix = input("m", "", "matrix");
    const pack::InputSpec number = input("n", "");
    const json::Value flat = json::Value::array({json::Value::integer(1)});
    const json::Value nested = json::Value::array({flat});
    const json::Value deep = json::Value::array({nested});
    EXPECT_EQ(list_levels(json::Value::array()), 1u);
    EXPECT_EQ(list_levels(deep), 3u);
    EXPECT_TRUE(input_fits_list(vector, flat));
    EXPECT_FALSE(input_fits_list(vector, nested));
    EXPECT_TRUE(input_fits_list(matrix, nested));
    EXPECT_FALSE(input_fits_list(matrix, deep));
    EXPECT_FALSE(input_fits_list(number, flat));
}

TEST(ReaderState, ThresholdAndKinds) {
    ReaderIndex index;
    index.capabilities.resize(94);
    const float threshold = distinctive_threshold(index);
    EXPECT_NEAR(threshold, 1.9833f, 1e-4f);
    index.idf = {{"rare", inverse_frequency(94.0f, 3.0f)},
                 {"common", inverse_frequency(94.0f, 94.0f)},
                 {"edge", inverse_frequency(94.0f, 15.0f)}};
    EXPECT_TRUE(is_distinctive(index, threshold, "rare"));
    EXPECT_TRUE(is_distinctive(index, threshold, "edge"));
    EXPECT_FALSE(is_distinctive(index, threshold, "common"));
    EXPECT_FALSE(is_distinctive(index, threshold, "unknown"));
    EXPECT_TRUE(dimensioned_kind(fixture_pack(), "span"));
    EXPECT_FALSE(dimensioned_kind(fixture_pack(), "number"));
}

std::vector<std::string> check_doubts(const char* key, const char* question, bool siblings) {
    const QuestionTokens tokens = tokenize_question(question);
    ReaderState state(fixture_pack(), tokens, key);
    state.threshold = distinctive_threshold(fixture_index());
    for (const NamedCapability& n : named_capabilities(fixture_index().capability_names, tokens))
        state.name_spans.push_back({n.first, n.last, n.key});
    if (siblings)
        check_sibling_capabilities(state, fixture_index(), spec(key));
    else
        check_foreign_words(state, fixture_index(), spec(key));
    return state.reading.doubts;
}

TEST(DistinctionChecks, ForeignWords) {
    const std::string abc = "the question asks about 'abc', which this capability does not mention";
    const struct {
        const char* key;
        const char* question;
        Doubts want;
    } rows[] = {
        {"t_eoq", "What is the order quantity for the ABC items?", {abc}},
        {"t_abc", "What is the ABC class?", {}},
        {"t_eoq", "What is the order quantity for 12 units?", {}},
        {"t_eoq", "abc items: what is the order quantity?", {}},
        {"t_eoq", "what is the abc quantity?", {abc}},
        {"t_eoq", "what is the ratio of the holding cost to the demand?",
         {"the question asks about 'ratio', which this capability does not mention"}},
        {"t_eoq", "what is D / 2?",
         {"the question asks about '/', which this capability does not mention"}},
        {"t_eoq", "what is Q? D / 2", {}},
        {"t_eoq", "what is the holding's cost?", {}},
        {"t_eoq", "what is the item's cost?",
         {"the question asks about 'item', which this capability does not mention"}},
        // A capital word no capability knows.
        {"t_eoq", "what is the EOQ?", {}},
        {"t_missing", "what is the ABC class?", {}},
    };
    pack::EnginePack pack = fixture();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        if (std::string(row.key) == "t_missing") {
            const QuestionTokens tokens = tokenize_question(row.question);
            pack::ProcedureSpec missing = spec("t_eoq");
            missing.key = "t_missing";
            ReaderState state(fixture_pack(), tokens, missing.key);
            check_foreign_words(state, fixture_index(), missing);
            EXPECT_EQ(state.reading.doubts, row.want);
            continue;
        }
        EXPECT_EQ(check_doubts(row.key, row.question, false), row.want);
    }
}

TEST(DistinctionChecks, Siblings) {
    const struct {
        const char* key;
        const char* question;
        Doubts want;
    } rows[] = {
        {"t_length", "what is the mean waiting time for arrival rate 2 and service rate 3?",
         {"the question does not say 'length', which tells this capability from Queue waiting time"}},
        {"t_length", "what is the queue length for arrival rate 2 and service rate 3?", {}},
        {"t_wait", "what is the mean number in the queue?",
         {"the question does not say 'time', which tells this capability from Queue length"}},
        // Where names are written, only a twin the question names stands
        // against the reading.
        {"t_length", "Economic order quantity aside: what is the mean waiting time?", {}},
        {"t_length", "Queue waiting time: what is the mean for arrival rate 2?",
         {"the question does not say 'length', which tells this capability from Queue waiting time"}},
        {"t_wait", "how long is the waiting?", {}},
        {"t_eoq", "what is the order quantity?", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        EXPECT_EQ(check_doubts(row.key, row.question, true), row.want);
    }
}

std::string target_of(const Reading& r) { return r.target.value_or("-"); }

TEST(ReadProcedure, EmptyQuestion) {
    const Reading r = read_procedure(fixture_index(), fixture_pack(), spec("t_eoq"), {});
    EXPECT_EQ(r.key, "t_eoq");
    EXPECT_TRUE(r.inputs.empty());
    EXPECT_EQ(r.needs, (std::vector<std::string>{"D", "S", "H"}));
    EXPECT_EQ(r.doubts, (Doubts{"the question does not name a result this capability gives",
                                "the question does not say which quantity it asks for"}));
    EXPECT_FALSE(r.target);
    EXPECT_EQ(r.own_score, 0.0f);
    EXPECT_EQ(r.score, 0.0f);
}

TEST(ReadProcedure, Table) {
    const struct {
        const char* key;
        const char* question;
        const char* inputs;
        const char* target;
        Doubts doubts;
        float own_score;
    } rows[] = {
        // Declared order, whatever order the question states them in.
        {"t_eoq",
         "What is the order quantity? Holding cost 2, ordering cost 40, annual demand 1200",
         "D=F1200 S=F40 H=F2",
         "Q",
         {"the result is the 'economic' one, which the question does not say"},
         3.5f},
        {"t_eoq",
         "What is the economic order quantity? Holding cost 2, ordering cost 40, annual demand "
         "1200",
         "D=F1200 S=F40 H=F2",
         "Q",
         {},
         4.5f},
        {"t_eoq",
         "What is the inventory cost?",
         "",
         "total_cost",
         {"the result is the 'annual' one, which the question does not say"},
         2.0f},
        // As many words for the input H as for the target: no input doubt.
        {"t_eoq",
         "What is the annual holding cost?",
         "",
         "total_cost",
         {"the result is the 'inventory' one, which the question does not say"},
         2.0f},
        {"t_eoq",
         "What is the holding cost per unit?",
         "",
         "total_cost",
         {"the result is the 'annual' one, which the question does not say",
          "the asked quantity is the input H"},
         1.0f},
        {"t_eoq",
         "What is x?",
         "",
         "-",
         {"the question does not name a result this capability gives",
          "the asked quantity is written as the symbol 'x'"},
         0.0f},
        // The pieces of order-quantity are the capability's words; the whole is no result word.
        {"t_eoq", "What is the economic order-quantity?", "", "Q", {}, 2.5f},
        // "total" is a word of total_cost's symbol and of no other result's
        // words: the question names that result, so 'inventory' is not asked for.
        {"t_eoq",
         "What is the annual total cost of the fleet?",
         "",
         "total_cost",
         {"the question asks about a result of 'fleet', which this capability does not name"},
         3.0f},
        {"t_eoq",
         "What is the economic order quantity? Annual demand 100 with shifts",
         "D=F100",
         "Q",
         {"the question mentions 'shift' of the optional input n, which is not read"},
         4.5f},
        {"t_eoq",
         "What is the economic order widget?",
         "",
         "-",
         {"the question does not name a result this capability gives",
          "the asked 'widget' is not a word of this capability"},
         0.0f},
        // Two tokens: no name and value; the lone word reads as the asked phrase.
        {"t_eoq",
         "D =",
         "",
         "-",
         {"the question does not name a result this capability gives",
          "the asked quantity is written as the symbol 'd'"},
         0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const Reading r = read(row.key, row.question);
        EXPECT_EQ(inputs_text(r), row.inputs);
        EXPECT_EQ(target_of(r), row.target);
        EXPECT_EQ(r.doubts, row.doubts);
        EXPECT_EQ(r.own_score, row.own_score);
    }
}

// Capabilities whose results share words, to tell a result named by its own
// symbol from one only described, and a qualifier that names the capability
// from one that names an input.
pack::EnginePack named_results_fixture() {
    pack::EnginePack pack;
    pack.procedures = {
        procedure(
            "t_lot", "Economic lot size", "Q",
            {input("D", "demand per year"), input("S", "fixed cost per lot"),
             input("H", "holding cost per unit per year")},
            {output("Q", "economic lot size"), output("ordering_cost", "annual ordering cost"),
             output("total_cost", "annual ordering plus holding cost")}),
        procedure("t_flow", "Flow shop schedule", "makespan",
                  {input("m", "number of machines"), input("j", "number of jobs")},
                  {output("makespan", "completion time of the last job"),
                   output("idle", "idle time of the machines")}),
        procedure("t_fill", "Reorder point for a fill rate", "buffer",
                  {input("fill_rate", "fill rate target (fraction of demand met from stock)"),
                   input("sigma", "spread of lead time demand")},
                  {output("buffer", "safety stock"), output("rop", "reorder point")}),
    };
    return pack;
}

TEST(ReadProcedure, AResultNamedByItsSymbolAndAQualifierNamingTheCapability) {
    static const pack::EnginePack pack = named_results_fixture();
    static const ReaderIndex index = build_reader_index(pack);
    const struct {
        const char* key;
        const char* question;
        const char* target;
        Doubts doubts;
    } rows[] = {
        // A word only total_cost's symbol holds; the qualifier is the capability's name.
        {"t_lot", "What is the total cost for the economic lot size?", "total_cost", {}},
        {"t_lot", "What is total_cost for the economic lot size?", "total_cost", {}},
        // Every other word the capability does not know still doubts.
        {"t_lot",
         "What is the monthly total cost for the economic lot size?",
         "total_cost",
         {"the asked 'monthly' is not a word of this capability"}},
        // Described by a word of its meaning, not named: the rest of the meaning counts.
        {"t_lot",
         "What is the holding cost for the economic lot size?",
         "total_cost",
         {"the result is the 'annual' one, which the question does not say"}},
        // "fixed" is no word of the name: it still speaks for the input S.
        {"t_lot",
         "What is the total cost of the fixed lot?",
         "total_cost",
         {"the asked quantity is the input S"}},
        // A head written as the whole symbol names the result.
        {"t_flow", "What is the makespan of the flow shop schedule?", "makespan", {}},
        // "time" is a word of both results, "total" of neither symbol.
        {"t_flow",
         "What is the total completion time of the flow shop schedule?",
         "makespan",
         {"the question asks about 'total', which this capability does not mention"}},
        {"t_flow", "What is the completion time of the flow shop schedule?", "makespan", {}},
        // "fill rate" is the capability's name, not the input fill_rate asked for.
        {"t_fill", "What is the safety stock for the fill rate?", "buffer", {}},
        {"t_fill",
         "What is the stock for the fill rate?",
         "buffer",
         {"the result is the 'safety' one, which the question does not say"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const pack::ProcedureSpec& p = *std::ranges::find_if(
            pack.procedures, [&](const pack::ProcedureSpec& s) { return s.key == row.key; });
        const Reading r = read_procedure(index, pack, p, tokenize_question(row.question));
        EXPECT_EQ(target_of(r), row.target);
        EXPECT_EQ(r.doubts, row.doubts);
    }
}

TEST(ReadProcedure, EmptyWordWeightsMentionNothing) {
    ReaderIndex index = build_reader_index(fixture_pack());
    index.idf.clear();
    const Reading r = read_procedure(
        index, fixture_pack(), spec("t_eoq"),
        tokenize_question("What is the economic order quantity? Annual demand 100 with shifts"));
    EXPECT_TRUE(r.doubts.empty()) << r.doubts.front();
}

}  // namespace
}  // namespace ko::ask

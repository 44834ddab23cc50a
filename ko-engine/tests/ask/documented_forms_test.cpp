// Documented forms built from example entries, then matched against typed
// questions: which values become slots, which stay fixed, and what a match reads.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ask/form_building.h"
#include "ask/form_check.h"
#include "ask/form_matching.h"
#include "json/reader.h"
#include "json/writer.h"
#include "pack/engine_pack.h"

namespace ko::ask {
namespace {

// A text that does not parse is recorded as a failure and replaced by a default Value, so the
// calling test runs on and its own expectations fail too instead of the run stopping here.
json::Value doc(std::string_view text) {
    auto v = json::parse(text);
    EXPECT_TRUE(v.has_value()) << text;
    return v ? *v : json::Value();
}

// One empty pack is built on first use and lives until the program ends, so the reference that
// build takes as its default argument stays valid.
const pack::EnginePack& no_relations() {
    static const pack::EnginePack pack;
    return pack;
}

// A pack with the formula pipe_flow: Q = v*A, and a temperature difference.
const pack::EnginePack& pipe_flow() {
    // The lambda fills the pack once, on the first call; later calls get the same object, so a
    // test must not rely on a pack of its own.
    static const pack::EnginePack pack = [] {
        pack::EnginePack p;
        using units::Ratio;
        // Each exponent belongs to one base dimension. The second is length, the third time and
        // the fifth temperature, so {0, 3, -1, ...} is cubic metres per second and {0, 1, -1, ...}
        // is metres per second.
        auto kind = [](std::string name, std::array<std::int64_t, 8> exps, bool difference) {
            pack::QuantityKind k;
            k.name = name;
            for (std::size_t i = 0; i < 8; ++i)
                k.dim[i] = Ratio{exps[i], 1};
            // The flag tells a difference of temperatures from a temperature. For a difference, -5
            // degC is 5 base units in size with no offset of 273.15, which the dT input of the
            // formula test depends on.
            k.difference = difference;
            return k;
        };
        p.kinds.emplace("flow_rate", kind("flow_rate", {0, 3, -1, 0, 0, 0, 0, 0}, false));
        p.kinds.emplace("speed", kind("speed", {0, 1, -1, 0, 0, 0, 0, 0}, false));
        p.kinds.emplace("area", kind("area", {0, 2, 0, 0, 0, 0, 0, 0}, false));
        p.kinds.emplace("temperature_difference",
                        kind("temperature_difference", {0, 0, 0, 0, 1, 0, 0, 0}, true));
        p.kinds.emplace("ratio", kind("ratio", {0, 0, 0, 0, 0, 0, 0, 0}, false));
        pack::Relation r;
        r.key = "pipe_flow";
        // Only the first pair spells out its type, because a bare braced pair gives the compiler
        // nothing to deduce from. The second name of each pair must be a key put into p.kinds
        // above.
        for (auto [name, k] : {std::pair{"Q", "flow_rate"}, {"v", "speed"}, {"A", "area"},
                               {"dT", "temperature_difference"}, {"k", "ratio"}})
            r.symbols.push_back(pack::RelationSymbol{name, k, "plain", "any", "", std::nullopt});
        p.relations.push_back(std::move(r));
        return p;
    }();
    return pack;
}

// Use this only where a form must come out: a refused entry counts as a failure here and yields an
// empty form. Tests of refused entries call build_documented_form directly for that reason.
DocumentedForm build(std::string_view entry, const pack::EnginePack& pack = no_relations()) {
    std::optional<DocumentedForm> form = build_documented_form(doc(entry), pack);
    EXPECT_TRUE(form.has_value()) << entry;
    return form ? std::move(*form) : DocumentedForm{};
}

// The slots written compactly: "demand@3:Number" or "holding_cost=6.0".
std::string slots(const DocumentedForm& form) {
    // The names are looked up by the index of the active alternative in TokenPlace's reading, so
    // they must stand in the order of that variant. A reordered variant would print wrong names,
    // and a new alternative needs its name added here.
    static constexpr const char* KINDS[] = {"Number", "Percent", "Text", "Converted",
                                            "ListItem", "List", "ListText"};
    std::string out;
    for (const FormSlot& slot : form.slots) {
        if (!out.empty()) out += " ";
        out += slot.name;
        // "=" marks a value the form holds itself and "@" one it takes from the question at a
        // token position. A place that is not fixed has to be a TokenPlace, since std::get throws
        // on anything else.
        if (const auto* fixed = std::get_if<FixedPlace>(&slot.place)) {
            out += "=" + json::write_compact(fixed->value);
        } else {
            const TokenPlace& place = std::get<TokenPlace>(slot.place);
            out += "@" + std::to_string(place.position) + ":" + KINDS[place.reading.index()];
        }
    }
    return out;
}

// What a typed question reads through the form: "name=json ..." or "no match".
std::string read(const DocumentedForm& form, std::string_view question) {
    QuestionTokens tokens = tokenize_question(question);
    // The trimmed range is half open, from start up to but not including end. The span only points
    // into tokens, so that vector has to stay alive until the match is done.
    const auto [start, end] = trim_question(tokens);
    const auto inputs = match_documented_form(
        form, std::span<const QuestionToken>(tokens.data() + start, end - start));
    // A refused question gives this text, while a match on a form without inputs gives an empty
    // string, so the two outcomes stay distinct.
    if (!inputs) return "no match";
    std::string out;
    for (const coerce::GivenInput& input : *inputs) {
        if (!out.empty()) out += " ";
        // The tag shows which number type was read, "i" for an integer and "f" for a real; texts
        // and lists get none. An expectation such as n=i9 therefore checks the type as well as the
        // value.
        std::string tag = input.value.as_int() ? "i" : input.value.as_float() ? "f" : "";
        out += input.name + "=" + tag + json::write_compact(given_value_to_json(input.value));
    }
    return out;
}

// Each check changes one number: 1200 to 1201 for the demand, then 100 to 101 for the ordering
// cost. No check touches the carrying cost, so nothing confirms that its 6 may vary.
constexpr std::string_view EOQ = R"({
  "q": "Economic order quantity with annual demand = 1200, ordering cost = 100, carrying cost = 6.",
  "outcome": "SOLVED", "key": "ie_eoq",
  "inputs": {"demand": 1200.0, "holding_cost": 6.0, "order_cost": 100.0},
  "checks": [
    {"q": "Economic order quantity with annual demand = 1201, ordering cost = 100, carrying cost = 6.",
     "inputs": {"demand": 1201.0, "holding_cost": 6.0, "order_cost": 100.0}},
    {"q": "Economic order quantity with annual demand = 1200, ordering cost = 101, carrying cost = 6.",
     "inputs": {"demand": 1200.0, "holding_cost": 6.0, "order_cost": 101.0}}]})";

TEST(DocumentedForm, ChecksConfirmSlotsAndTheRestIsFixed) {
    const DocumentedForm form = build(EOQ);
    EXPECT_EQ(form.key, "ie_eoq");
    // Punctuation counts as tokens: "Economic" is 0, "=" is 6 and 1200 is 7, then the comma is 8
    // and 100 is 12. The slots follow the order of the entry's inputs, not of the question, so
    // holding_cost comes before order_cost.
    EXPECT_EQ(slots(form), "demand@7:Number holding_cost=6.0 order_cost@12:Number");
    EXPECT_EQ(read(form, "Economic order quantity with annual demand = 2400, ordering cost = 50, "
                         "carrying cost = 6."),
              "demand=f2400.0 holding_cost=f6.0 order_cost=f50.0");
    // The fixed value is part of the wording.
    EXPECT_EQ(read(form, "Economic order quantity with annual demand = 2400, ordering cost = 50, "
                         "carrying cost = 7."),
              "no match");
    // A word more or fewer never matches.
    EXPECT_EQ(read(form, "Economic order quantity with annual demand = 2400, ordering cost = 50, "
                         "carrying cost = 6 units."),
              "no match");
    // Words match in any case unless the case carries meaning on either side.
    EXPECT_EQ(read(form, "economic order Quantity with annual demand = 1, ordering cost = 2, "
                         "carrying cost = 6"),
              "demand=f1.0 holding_cost=f6.0 order_cost=f2.0");
    // The single capital in "Quantity" above is ignored, but "ECONOMIC" in full capitals counts as
    // a different word from the form's "Economic".
    EXPECT_EQ(read(form, "ECONOMIC order quantity with annual demand = 1, ordering cost = 2, "
                         "carrying cost = 6"),
              "no match");
}

// A value may take up more tokens than the number it replaces, as "1 × 10^2" does for 100, so a
// match cannot simply pair tokens one to one. The results are reals even for a typed 1200, because
// the entry states its inputs as 1200.0 and 100.0.
TEST(FormMatching, ANumberAtASlotReadsWholeWhateverItSpans) {
    const DocumentedForm form = build(EOQ);
    const struct {
        const char* demand;
        const char* order_cost;
        const char* want;
    } rows[] = {
        {"1200", "100", "demand=f1200.0 holding_cost=f6.0 order_cost=f100.0"},
        {"1,200", "100", "demand=f1200.0 holding_cost=f6.0 order_cost=f100.0"},
        {"1_200", "1,000", "demand=f1200.0 holding_cost=f6.0 order_cost=f1000.0"},
        {"10^3", "100", "demand=f1000.0 holding_cost=f6.0 order_cost=f100.0"},
        {"1.2*10^3", "1 × 10^2", "demand=f1200.0 holding_cost=f6.0 order_cost=f100.0"},
        // A currency sign or a unit of no dimension beside it, as the general
        // reader takes them.
        {"$1,200", "100 €", "demand=f1200.0 holding_cost=f6.0 order_cost=f100.0"},
        {"1200", "€ 100", "demand=f1200.0 holding_cost=f6.0 order_cost=f100.0"},
        // "%" stands only on a share, which an ordering cost is not.
        {"1200", "50%", "no match"},
        // Not read whole: no value of the form.
        {"1 200", "100", "no match"},
        {"1,200 / 2", "100", "no match"},
        {"12 thousand", "100", "no match"},
        {"- 1200", "100", "no match"},
        {"at least 1200", "100", "no match"},
        {"1200 per year", "100", "no match"},
        {"1200 1201", "100", "no match"},
        // A word the engine reads as no unit is wording the form does not hold.
        {"1200 units", "100", "no match"},
    };
    // Only the two slot values vary between rows; the rest of the wording equals the form's, so a
    // "no match" is due to the value written at a slot.
    for (const auto& row : rows) {
        const std::string question = std::string("Economic order quantity with annual demand = ") +
                                     row.demand + ", ordering cost = " + row.order_cost +
                                     ", carrying cost = 6.";
        SCOPED_TRACE(question);
        EXPECT_EQ(read(form, question), row.want);
    }
    // The fixed value is wording: written otherwise, it does not match.
    EXPECT_EQ(read(form,
                   "Economic order quantity with annual demand = 1200, ordering cost = 100, "
                   "carrying cost = 6.0."),
              "no match");
}

// "%" after a slot's number reads as a hundredth only where the input is a
// share, as on every other road; elsewhere it is wording the form lacks.
TEST(FormMatching, APercentSignReadsOnlyOnAShare) {
    // Both inputs have the type "number", so only the symbol and the meaning can tell that r is a
    // share and c is not. The entry's key must equal spec.key for the form to find these inputs.
    static const pack::EnginePack pack = [] {
        pack::EnginePack p;
        pack::ProcedureSpec spec;
        spec.key = "ie_k";
        for (const auto& [symbol, meaning] :
             {std::pair{"r", "reliability of each component"}, std::pair{"c", "cost per unit"}}) {
            pack::InputSpec in;
            in.symbol = symbol;
            in.meaning = meaning;
            in.type = "number";
            spec.inputs.push_back(in);
        }
        p.procedures.push_back(spec);
        // The index holds the position of the procedure in p.procedures, which is 0 for the only
        // one pushed. The two have to be kept in step.
        p.procedure_index["ie_k"] = 0;
        return p;
    }();
    const DocumentedForm form = build(R"({"q": "System with reliability = 0.9, cost = 5.",
        "outcome": "SOLVED", "key": "ie_k", "inputs": {"r": 0.9, "c": 5.0}})",
                                      pack);
    // 80% is read as 80 / 100 = 0.8, the same value as the plain 0.8 below. The entry has no
    // checks, so both numbers are slots.
    EXPECT_EQ(read(form, "System with reliability = 80%, cost = 5."), "r=f0.8 c=f5.0");
    EXPECT_EQ(read(form, "System with reliability = 0.8, cost = 5 %."), "no match");
    EXPECT_EQ(read(form, "System with reliability = 0.8, cost = 5."), "r=f0.8 c=f5.0");
}

TEST(DocumentedForm, UnansweredAndMalformedEntries) {
    const DocumentedForm unanswered =
        build(R"({"q": "ABC classification with values = [0, 0, 0].", "outcome": "INVALID_INPUT",
                  "key": "ie_abc_classification", "inputs": {"annual_values": "[0, 0, 0]"}})");
    // An entry whose outcome is not SOLVED keeps its outcome and its wording only; the key and
    // inputs it states are dropped.
    EXPECT_EQ(unanswered.outcome, "INVALID_INPUT");
    EXPECT_EQ(unanswered.key, "");
    EXPECT_TRUE(unanswered.slots.empty());
    // The bracketed list is a single token and the closing full stop is trimmed: ABC,
    // classification, with, values, =, and the list make six.
    EXPECT_EQ(unanswered.tokens.size(), 6u);
    EXPECT_EQ(build(R"({"q": "x"})").outcome, "");
    // Each entry breaks one rule: the question is not a string, the key is missing, the key is
    // empty, the inputs are an array instead of an object, or the entry itself is no object.
    for (const char* entry : {R"({"q": 5, "outcome": "SOLVED"})",
                              R"({"q": "x = 1", "outcome": "SOLVED", "inputs": {"x": 1}})",
                              R"({"q": "x = 1", "outcome": "SOLVED", "key": "", "inputs": {}})",
                              R"({"q": "x = 1", "outcome": "SOLVED", "key": "k", "inputs": [1]})",
                              R"([1])"}) {
        SCOPED_TRACE(entry);
        EXPECT_FALSE(build_documented_form(doc(entry), no_relations()));
    }
}

TEST(DocumentedForm, WithoutChecksEveryCandidateStays) {
    const DocumentedForm form = build(R"({"q": "Rate = 15 % and cost = 2 km and n = 7 here",
        "outcome": "SOLVED", "key": "k", "inputs": {"rate": 0.15, "cost": 2000.0, "n": 7}})");
    // The kind of slot follows from how the written number relates to the stated one: 15 with "%"
    // gives 0.15, 2 with "km" gives 2000.0, and 7 equals 7 as it stands.
    EXPECT_EQ(slots(form), "rate@2:Percent cost@7:Converted n@12:Number");
    // The unit word after a converted slot is marked exact.
    EXPECT_TRUE(form.exact[8]);
    EXPECT_FALSE(form.exact[3]);
    // The conversion found in the entry is applied to the new numbers: 20 / 100 = 0.2 and 3 * 1000
    // = 3000.0. The 9 stays an integer because the entry states n as the integer 7.
    EXPECT_EQ(read(form, "rate = 20 % and cost = 3 km and n = 9 here"),
              "rate=f0.2 cost=f3000.0 n=i9");
    EXPECT_EQ(read(form, "rate = 20 % and cost = 3 KM and n = 9 here"), "no match");
    // An input stated as an integer takes neither 4.5, which is not whole, nor 1e16, although that
    // is.
    EXPECT_EQ(read(form, "rate = 20 % and cost = 3 km and n = 4.5 here"), "no match");
    EXPECT_EQ(read(form, "rate = 20 % and cost = 3 km and n = 1e16 here"), "no match");
}

TEST(DocumentedForm, EmptyChecksFixEverything) {
    // An empty list of checks is not the same as none at all. Without the member every candidate
    // stays a slot, whereas an empty list confirms no candidate, so each input keeps its stated
    // value.
    const DocumentedForm form = build(R"({"q": "demand = 5", "outcome": "SOLVED", "key": "k",
                                          "inputs": {"demand": 5}, "checks": []})");
    EXPECT_EQ(slots(form), "demand=5");
}

// These entries carry no checks, so a value that ends up fixed was ruled out by the repeat alone
// and not for want of a confirmation.
TEST(DocumentedForm, RepeatedValuesAndExponentsAreNoSlots) {
    // The same value stated twice: a slot for neither input.
    EXPECT_EQ(slots(build(R"({"q": "ordering cost = 100, setup cost = 100", "outcome": "SOLVED",
        "key": "k", "inputs": {"order_cost": 100, "setup_cost": 100}})")),
              "order_cost=100 setup_cost=100");
    // A number after "^" is never a candidate, nor counted as a repeat.
    EXPECT_EQ(slots(build(R"({"q": "area = 2 m ^ 2", "outcome": "SOLVED",
        "key": "k", "inputs": {"area": 2}})")),
              "area@2:Number");
}

TEST(DocumentedForm, ChecksThatFailOrSayNothing) {
    // The tokens put a's value at position 2 and b's at position 6. CHECKS is a placeholder that
    // each row replaces with its own list members.
    const char* base = R"({"q": "a = 1, b = 2", "outcome": "SOLVED", "key": "k",
        "inputs": {"a": 1, "b": 2}, "checks": [CHECKS]})";
    // A check confirms a slot when its question differs from the entry's at that one position, the
    // number there equals the input it states, and no other input changes. In the first row
    // position 2 goes from 1 to 3, a is stated as 3 and b is still 2, so a becomes a slot.
    const struct {
        const char* checks;
        const char* want;
    } rows[] = {
        // Confirms a; b stays unconfirmed.
        {R"({"q": "a = 3, b = 2", "inputs": {"a": 3, "b": 2}})", "a@2:Number b=2"},
        // Changes both inputs at one position: a fails.
        {R"({"q": "a = 3, b = 2", "inputs": {"a": 3, "b": 3}})", "a=1 b=2"},
        // Reads 3 where the check states 4: a fails; a later confirmation cannot undo it.
        {R"({"q": "a = 3, b = 2", "inputs": {"a": 4, "b": 2}},
            {"q": "a = 3, b = 2", "inputs": {"a": 3, "b": 2}})", "a=1 b=2"},
        // Other length, no difference, two differences, a difference at no candidate.
        {R"({"q": "a = 3, b = 2, c", "inputs": {"a": 3, "b": 2}},
            {"q": "a = 1, b = 2", "inputs": {"a": 1, "b": 2}},
            {"q": "a = 3, b = 4", "inputs": {"a": 3, "b": 4}},
            {"q": "x = 1, b = 2", "inputs": {"a": 1, "b": 2}})", "a=1 b=2"},
        // Malformed checks are skipped.
        {R"(5, {"q": 1, "inputs": {}}, {"q": "a = 3, b = 2", "inputs": [3]},
            {"q": "a = 1, b = 5", "inputs": {"a": 1, "b": 5}})", "a=1 b@6:Number"},
        // The value read agrees with the stated one within a millionth.
        {R"({"q": "a = 3, b = 2", "inputs": {"a": 3.00000001, "b": 2}})", "a@2:Number b=2"},
        // A change within a millionth is no change: the slot fails.
        {R"({"q": "a = 3, b = 2", "inputs": {"a": 1.0000001, "b": 2}})", "a=1 b=2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.checks);
        std::string entry = base;
        // The search is case-sensitive, so it passes over the member name "checks" and finds the
        // placeholder; 6 is the length of that word.
        entry.replace(entry.find("CHECKS"), 6, row.checks);
        EXPECT_EQ(slots(build(entry)), row.want);
    }
}

TEST(DocumentedForm, OnlyTheFirst32ChecksCount) {
    std::string checks;
    // These 32 checks have no inputs and confirm nothing, yet they use up the limit. The check
    // added after them would make a a slot if it were read, so a=1 shows that it is not.
    for (int i = 0; i < 32; ++i)
        checks += R"({"q": "skip"},)";
    checks += R"({"q": "a = 3", "inputs": {"a": 3}})";
    const std::string entry = R"({"q": "a = 1", "outcome": "SOLVED", "key": "k",
        "inputs": {"a": 1}, "checks": [)" + checks + "]}";
    EXPECT_EQ(slots(build(entry)), "a=1");
}

TEST(DocumentedForm, ListSlots) {
    const DocumentedForm abc = build(R"({"q": "ABC classification with values = [90000, 15000, 4000].",
        "outcome": "SOLVED", "key": "ie_abc_classification",
        "inputs": {"annual_values": "[90000, 15000, 4000]"},
        "checks": [{"q": "ABC classification with values = [90000, 15000, 4001].",
                    "inputs": {"annual_values": "[90000, 15000, 4001]"}}]})");
    // The input is stated as a text that holds a list, so the slot covers the whole list token and
    // gives back a text, not an array.
    EXPECT_EQ(slots(abc), "annual_values@5:ListText");
    EXPECT_EQ(read(abc, "ABC classification with values = [7, 2, 8]."),
              "annual_values=\"[7, 2, 8]\"");
    EXPECT_EQ(read(abc, "ABC classification with values = [[7], [2]]."), "no match");

    // The raw string needs the delimiter j because the question contains a bracket followed by a
    // quote, which would end a plain raw string early.
    const DocumentedForm plain = build(R"j({"q": "times = (3, 6, 2)", "outcome": "SOLVED",
        "key": "k", "inputs": {"times": "3, 6, 2"}})j");
    EXPECT_EQ(slots(plain), "times@2:ListText");
    // The result is written the way the entry states the input, here without brackets, whichever
    // brackets the question uses.
    EXPECT_EQ(read(plain, "times = [7, 2, 8]"), "times=\"7, 2, 8\"");

    const DocumentedForm array = build(R"({"q": "m = [[1, 2], [3, 4]]", "outcome": "SOLVED",
        "key": "k", "inputs": {"m": [[1, 2], [3, 4]]}})");
    // An input stated as a JSON array is read back as an array. The number of rows may change, but
    // the nesting may not, so a flat [5, 6] is refused.
    EXPECT_EQ(slots(array), "m@2:List");
    EXPECT_EQ(read(array, "m = [[5, 6]]"), "m=[[5,6]]");
    EXPECT_EQ(read(array, "m = [5, 6]"), "no match");

    // The stated k = 2 equals the third item of the list, while the 2.5 after "k =" does not equal
    // it. The slot is therefore that item, and 2.5 is left as wording.
    const DocumentedForm item = build(R"({"q": "jobs [3, 6, 2, 8] with k = 2.5", "outcome": "SOLVED",
        "key": "k", "inputs": {"k": 2}})");
    EXPECT_EQ(slots(item), "k@1:ListItem");
    // Only the third item may vary, so 9 is read from it. The other items, the length, the flat
    // shape and the integer type must all stay, and each of the four questions below breaks one of
    // these.
    EXPECT_EQ(read(item, "jobs [3, 6, 9, 8] with k = 2.5"), "k=i9");
    EXPECT_EQ(read(item, "jobs [3, 7, 9, 8] with k = 2.5"), "no match");
    EXPECT_EQ(read(item, "jobs [3, 6, 9] with k = 2.5"), "no match");
    EXPECT_EQ(read(item, "jobs [[3], 6, 9, 8] with k = 2.5"), "no match");
    EXPECT_EQ(read(item, "jobs [3, 6, 9.5, 8] with k = 2.5"), "no match");
    // The stated number twice in one list: two candidates of one input, no slot.
    EXPECT_EQ(slots(build(R"({"q": "jobs [2, 6, 2]", "outcome": "SOLVED", "key": "k",
        "inputs": {"k": 2}})")),
              "k=2");
}

TEST(DocumentedForm, TextSlotsKeepTheUnit) {
    const DocumentedForm form = build(R"({"q": "limit = 20 MW now", "outcome": "SOLVED",
        "key": "k", "inputs": {"limit": "20 MW"}})");
    // The stated text holds both number and unit, so a match puts the new number in front of the
    // same unit. Case has to be kept there, since MW and mW are different units.
    EXPECT_EQ(slots(form), "limit@2:Text");
    EXPECT_TRUE(form.exact[3]);
    EXPECT_EQ(read(form, "limit = 35 MW now"), "limit=\"35 MW\"");
    EXPECT_EQ(read(form, "limit = 35 mw now"), "no match");
}

TEST(DocumentedForm, FormulaSlotsReadBaseUnits) {
    // Formula inputs are stated in base units under "si". k does not occur in the question, so it
    // can only be a fixed value.
    const DocumentedForm form = build(R"({"q": "flow at v = 2 m/s and A = 3 m^2 and dT = -5 degC",
        "outcome": "SOLVED", "key": "pipe_flow",
        "inputs": {"v": {"si": 2.0}, "A": {"si": 3.0}, "dT": {"si": 5.0}, "k": {"si": 0.5}}})",
                                      pipe_flow());
    EXPECT_EQ(slots(form), "v@4:Text A@11:Text dT@18:Text k=0.5");
    // The entry writes -5 degC but states 5, so the slot turns the sign around and a written 7
    // comes out as -7 degC. The units stay in the texts and are not converted here.
    EXPECT_EQ(read(form, "flow at v = 4 m/s and A = 1.5 m^2 and dT = 7 degC"),
              "v=\"4 m/s\" A=\"1.5 m^2\" dT=\"-7 degC\" k=f0.5");
    // A fixed formula input needs its base-unit value.
    EXPECT_FALSE(build_documented_form(doc(R"({"q": "flow", "outcome": "SOLVED", "key": "pipe_flow",
        "inputs": {"v": 2.0}})"),
                                       pipe_flow()));
}

TEST(FormMatching, CaseSensitiveWords) {
    // Capitals alone do not decide: EOQ counts and OF does not, Kg counts and Reorder does not. A
    // single letter such as x counts even when small, as it may be a symbol.
    const struct {
        const char* word;
        bool want;
    } rows[] = {{"EOQ", true}, {"kW", true},  {"McNemar", true}, {"Kg", true},  {"x", true},
                {"Reorder", false}, {"eoq", false}, {"of", false},   {"OF", false}, {"5", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(case_sensitive_word(tokenize_question(row.word)[0]), row.want);
    }
}

TEST(FormMatching, JsonValuesEqualIsStrict) {
    // An integer and a real are different values here even when they are numerically equal. The
    // order of an object's members does not matter, but an extra member or item does.
    EXPECT_FALSE(json_values_equal(doc("2"), doc("2.0")));
    EXPECT_TRUE(json_values_equal(doc(R"({"a": 1, "b": 2})"), doc(R"({"b": 2, "a": 1})")));
    EXPECT_FALSE(json_values_equal(doc(R"({"a": 1})"), doc(R"({"a": 1, "b": 2})")));
    EXPECT_TRUE(json_values_equal(doc("[null, true, \"x\"]"), doc("[null, true, \"x\"]")));
    EXPECT_FALSE(json_values_equal(doc("[1]"), doc("[1, 2]")));
    EXPECT_EQ(json::write_compact(given_value_to_json(coerce::GivenValue::real(1e16))), "1e+16");
    EXPECT_EQ(json::write_compact(given_value_to_json(coerce::GivenValue::real(2.0))), "2.0");
    // JSON has no way to write infinity, so it becomes null.
    EXPECT_EQ(json::write_compact(given_value_to_json(coerce::GivenValue::real(INFINITY))),
              "null");
    // Spaces inside the text go as well as those at its ends, and the no-break space counts as
    // one.
    EXPECT_EQ(strip_white_space(" [1,\u00a0 2]\t"), "[1,2]");
}

TEST(FormCheck, ValuesAgree) {
    // Numbers 1e-7 apart agree and numbers 1e-5 apart do not. A list agrees with a text that
    // spells the same list, but a number never agrees with a text. With formula set, the values
    // must be objects with "si", so two plain 1s do not agree.
    const struct {
        const char* a;
        const char* b;
        bool formula;
        bool want;
    } rows[] = {
        {R"("7, 2, 8")", R"("[7, 2, 8]")", false, true},
        {"1", "1.0000001", false, true},
        {"1", "1.00001", false, false},
        {"1", R"("1")", false, false},
        {R"("fcfs")", R"("fcfs")", false, true},
        {R"("fcfs")", R"("FCFS")", false, false},
        {R"("[1, 2]")", "[1, 2.0000000001]", false, true},
        {"[1, 2]", R"("1, 3")", false, false},
        {R"({"si": 1})", R"({"si": 1.0000001})", true, true},
        {"1", "1", true, false},
        {"true", "true", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " ~ " + row.b);
        EXPECT_EQ(values_agree(doc(row.a), doc(row.b), row.formula), row.want);
    }
}

TEST(FormCheck, TokensDiffer) {
    // Numbers are compared by value, not by spelling: these two differ by about one part in 10^10,
    // far inside the tolerance, while 10001 and 10002 differ by about one part in 10^4.
    EXPECT_FALSE(tokens_differ(tokenize_question("a = 10001"), tokenize_question("a = 10001.000001")));
    EXPECT_TRUE(tokens_differ(tokenize_question("a = 10001"), tokenize_question("a = 10002")));
    EXPECT_TRUE(tokens_differ(tokenize_question("A = 1"), tokenize_question("a = 1")));
}

}  // namespace
}  // namespace ko::ask

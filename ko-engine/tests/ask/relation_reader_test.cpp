// The relation reader on a small hand-built model of motion formulas: the
// asked quantity from phrase labels, the situation from reading terms, stated
// values placed by dimension, implied values, needs, doubts and notes.
#include "ask/relation_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ask/ask_question.h"
#include "json/reader.h"
#include "json/writer.h"

namespace ko::ask {
namespace {

// Reads English questions against four hand-built motion relations and checks which relations come
// back, with which target, inputs, needs and doubts. The fixture ranks each relation itself, so
// one that is absent from the readings was left out by the reader and not by the ranking. Control
// runs from the question text through the tokenizer to read_relation; the tests then pick a
// reading by key and compare its inputs as one string. The last test adds a procedure and goes
// through ask_question, where both sorts of capability compete for the same question.
units::Dimensions dims(std::int64_t length, std::int64_t time) {
    units::Dimensions d{};
    d[units::LENGTH] = units::integer_ratio(length);
    d[units::TIME] = units::integer_ratio(time);
    return d;
}

// The default value stays unset, so a symbol built here that gets neither a stated nor an implied
// value shows up in the needs of its reading.
pack::RelationSymbol symbol(const char* name, const char* kind, const char* role,
                            const char* desc) {
    pack::RelationSymbol s;
    s.name = name;
    s.kind = kind;
    s.role = role;
    s.desc = desc;
    return s;
}

// Gives the symbol a default of 0 m/s, which serves when the question states no value. The tags in
// unless cancel it: with moving_start set by "already moving", the symbol is needed again.
pack::RelationSymbol with_default(pack::RelationSymbol s, std::vector<std::string> unless = {}) {
    s.default_value = pack::SymbolDefault{"m/s", std::move(unless), std::nullopt, 0.0};
    return s;
}

// The key doubles as the name. A tag in requires_ that the question does not set only adds a
// doubt, while a tag in excludes that it does set removes the relation from the readings.
pack::Relation relation(const char* key, std::vector<pack::RelationSymbol> symbols,
                        std::vector<std::string> requires_ = {},
                        std::vector<std::string> excludes = {}) {
    pack::Relation r;
    r.key = key;
    r.name = key;
    r.symbols = std::move(symbols);
    r.requires_ = std::move(requires_);
    r.excludes = std::move(excludes);
    return r;
}

// Phrases under unsupported and sign are declined with a note, and context phrases set tags. A
// stated value sets the tag of its kind through kind_tags, so 2 m/s^2 alone sets "accelerating".
// The tags under role_default_tags give a note on which state a value belongs to. An implied entry
// supplies a value from wording alone: "from rest" is an initial speed of 0 m/s.
const char* const TERMS = R"({
    "unsupported": ["relative to"],
    "sign": ["decelerat", "back"],
    "refine": ["average"],
    "context": [
        {"phrase": "already moving", "tag": "moving_start"},
        {"phrase": "on level ground", "tag": "level"},
        {"phrase": "comes to rest", "tag": "state_set"},
        {"phrase": "turns around", "tag": "turned"},
        {"phrase": "cruising", "tag": "constant_speed"}
    ],
    "kind_tags": {"acceleration": "accelerating", "ratio": "pure", "nope": "x"},
    "role_default_tags": ["state_set", "turned"],
    "implied": [{"kind": "speed", "phrase": "from rest", "role": "initial", "unit": "m/s", "value": 0}]
})";

pack::EnginePack motion_model() {
    pack::EnginePack pack;
    pack.kinds["length"] = {"length", dims(1, 0), "m", false};
    pack.kinds["speed"] = {"speed", dims(1, -1), "m/s", false};
    pack.kinds["time"] = {"time", dims(0, 1), "s", false};
    pack.kinds["acceleration"] = {"acceleration", dims(1, -2), "m/s^2", false};
    // All exponents are zero, which is what lets a number written without a unit fit a symbol of
    // this kind.
    pack.kinds["ratio"] = {"ratio", dims(0, 0), "1", false};
    // Each label maps a phrase to a kind and a role. "speed" is plain and so not tied to the final
    // or the initial speed, which the longer labels are.
    pack.labels["speed"] = {"speed", "plain"};
    pack.labels["final speed"] = {"speed", "final"};
    pack.labels["initial speed"] = {"speed", "initial"};
    pack.labels["how far"] = {"length", "plain"};
    pack.labels["distance"] = {"length", "plain"};
    pack.labels["time"] = {"time", "plain"};
    pack.labels["stretch"] = {"ratio", "plain"};
    pack.labels["gain"] = {"ratio", "plain"};
    pack.labels["scale"] = {"ratio", "scale"};
    pack.terms = *json::parse(TERMS);
    // Of the two required tags, "level" must come from the wording, while "accelerating" comes
    // from a stated acceleration. A question that gives no acceleration therefore gets both a need
    // and a doubt.
    pack.relations.push_back(
        relation("accelerated",
                 {symbol("v", "speed", "final", "final speed"),
                  with_default(symbol("u", "speed", "initial", "initial speed"), {"moving_start"}),
                  symbol("a", "acceleration", "plain", "acceleration"),
                  symbol("t", "time", "plain", "elapsed time")},
                 {"level", "accelerating"}, {"constant_speed"}));
    // Excluding "accelerating" keeps this relation out as soon as the question states an
    // acceleration, even where its other symbols would fit.
    pack.relations.push_back(relation("uniform",
                                      {symbol("d", "length", "plain", "distance travelled"),
                                       symbol("v", "speed", "plain", "travel speed"),
                                       symbol("t", "time", "plain", "travel time")},
                                      {}, {"accelerating"}));
    // Two symbols of the same kind and role, so that the order in which stated and implied values
    // are placed can be seen.
    pack.relations.push_back(
        relation("twin_start", {symbol("v", "speed", "final", "final speed"),
                                symbol("u1", "speed", "initial", "first start"),
                                symbol("u2", "speed", "initial", "second start")}));
    // With g as the target, k is the one dimensionless symbol left to take a bare number.
    pack.relations.push_back(relation("gain", {symbol("g", "ratio", "plain", "gain"),
                                               symbol("k", "ratio", "plain", "stretch factor"),
                                               symbol("t", "time", "plain", "time")}));
    return pack;
}

// Every relation ranked, in model order, with falling scores.
struct Fixture {
    pack::EnginePack pack = motion_model();
    ReaderIndex index;
    std::vector<RankedCapability> ranked;
    // Relies on pack being initialised before the body runs. The model has no procedures, so
    // position i means the same relation in pack.relations, in index.capabilities and in ranked.
    // The scores are 10, 9, 8 and 7.
    Fixture() {
        for (std::size_t i = 0; i < pack.relations.size(); ++i) {
            IndexedCapability capability;
            capability.key = pack.relations[i].key;
            index.capabilities.push_back(std::move(capability));
            ranked.push_back({i, 10.0f - static_cast<float>(i)});
        }
    }
    RelationReadings read(const char* question) const {
        return read_relation(index, pack, tokenize_question(question), ranked);
    }
};

// A copy, so that the readings of a temporary can be looked at.
std::optional<Reading> find(const RelationReadings& r, const char* key) {
    for (const Reading& reading : r.readings)
        if (reading.key == key) return reading;
    // An empty result means that the reader left the relation out, which the tests check as an
    // outcome of its own.
    return std::nullopt;
}

// Keeps the order in which the reader lists the inputs, which is the order of the relation's
// symbols without the target. The expected strings therefore pin both the order and the text of
// each value.
std::string inputs_of(const Reading& r) {
    std::string out;
    for (const coerce::GivenInput& in : r.inputs)
        out += in.name + "=" + *in.value.as_text() + ";";
    return out;
}

using Texts = std::vector<std::string>;

TEST(RelationReader, AQuestionWithoutANamedQuantityGivesNotesOnlyInTheirOrder) {
    const Fixture f;
    const RelationReadings r = f.read(
        "Decelerating relative to the road with [1, 2] when it comes to rest and turns around");
    EXPECT_TRUE(r.readings.empty());
    // The order is that of the reader's checks, not of the question: 'relative to' comes first
    // though "Decelerating" opens the sentence. "comes to rest" and "turns around" each add their
    // own note, so the same text stands twice.
    EXPECT_EQ(r.notes,
              (Texts{"the wording 'relative to' is not read by this reader",
                     "the wording 'decelerat' is not read by this reader", "a list of values",
                     "the wording sets which state a stated quantity belongs to",
                     "the wording sets which state a stated quantity belongs to",
                     "the asked quantity is not named"}));
}

// The longer 'decelerat' does match inside "Decelerating" in the test above, so the whole-word
// rule must not be extended to every sign phrase.
TEST(RelationReader, ShortSignPhrasesMatchWholeWordsOnly) {
    const Fixture f;
    EXPECT_EQ(f.read("What is the final speed going backwards?").notes, Texts{});
    EXPECT_EQ(f.read("What is the final speed going back?").notes,
              Texts{"the wording 'back' is not read by this reader"});
}

TEST(RelationReader, TheLongestLabelNamesTheAskedQuantityAndTheTarget) {
    const Fixture f;
    // "final speed" outweighs "speed"; the plain relation has no final speed.
    const RelationReadings r = f.read(
        "What is the final speed on level ground with an acceleration of 2 m/s^2 for 5 s, from "
        "rest?");
    // The other three drop out: uniform has no final speed and excludes acceleration, twin_start
    // has no symbol for 2 m/s^2, and gain has no speed to ask for.
    ASSERT_EQ(r.readings.size(), 1u) << r.readings.size();
    const Reading& reading = r.readings.front();
    EXPECT_EQ(reading.key, "accelerated");
    EXPECT_EQ(reading.target, "v");
    // The score is the one the ranking gave to the first relation, passed on unchanged.
    EXPECT_EQ(reading.score, 10.0f);
    // The value of u comes from "from rest" and is written as 0.0 m/s, while the stated values
    // keep the text of the question.
    EXPECT_EQ(inputs_of(reading), "u=0.0 m/s;a=2 m/s^2;t=5 s;");
    EXPECT_TRUE(reading.complete()) << reading.doubts.size();

    // A plain label picks among symbols of any role by their descriptions.
    const RelationReadings travel = f.read("What is the travel speed for 100 m in 20 s?");
    ASSERT_TRUE(find(travel, "uniform").has_value());
    EXPECT_EQ(find(travel, "uniform")->target, "v");
    // "speed" alone ties final and initial speed: no target in that relation.
    EXPECT_FALSE(
        find(f.read("What is the speed after 3 s at 2 m/s^2 on level ground?"), "accelerated")
            .has_value());
}

TEST(RelationReader, LabelsOfEqualLengthThatDisagreeNameNothing) {
    pack::EnginePack pack = motion_model();
    pack.labels["pace"] = {"time", "plain"};
    pack.labels["pace speed"] = {"speed", "plain"};
    Fixture f;
    // Replacing the model after construction works because the index holds only relation keys,
    // which are the same in both models. Only the labels differ, and read passes the current pack
    // on each call.
    f.pack = pack;
    // "distance" and "time" both one word: a conflict.
    EXPECT_EQ(f.read("What distance time results from 3 m/s?").notes.back(),
              "the asked quantity is not named");
    // "pace speed" is longer than both "pace" and "speed", and settles it.
    const RelationReadings r = f.read("What pace speed covers 100 m in 20 s?");
    EXPECT_TRUE(find(r, "uniform").has_value());
}

TEST(RelationReader, StatedValuesGoOnSymbolsOfTheirDimension) {
    const Fixture f;
    // 2 m/s is the only speed, 20 s the only time.
    const RelationReadings r = f.read("How far at a travel speed of 2 m/s for 20 s?");
    const std::optional<Reading> uniform = find(r, "uniform");
    ASSERT_TRUE(uniform.has_value());
    // "How far" is a label for a plain length, and d is the only length in the relation. That
    // leaves v and t for the two stated values.
    EXPECT_EQ(uniform->target, "d");
    EXPECT_EQ(inputs_of(*uniform), "v=2 m/s;t=20 s;");
    EXPECT_EQ(uniform->unread, 0u);
    // A value of a dimension no input symbol has leaves the relation out.
    EXPECT_FALSE(find(f.read("How far at 2 m/s for 20 s and 3 kg?"), "uniform").has_value());
    // A value without a unit only fits a dimensionless symbol.
    const RelationReadings gain = f.read("What is the gain for a stretch of 4 over 2 s?");
    ASSERT_TRUE(find(gain, "gain").has_value());
    EXPECT_EQ(inputs_of(*find(gain, "gain")), "k=4;t=2 s;");
    // 10^3 is one value, a thousand: neither its 10 nor its 3 is placed alone.
    const RelationReadings power = f.read("What is the gain for a stretch of 10^3 over 2 s?");
    ASSERT_TRUE(find(power, "gain").has_value());
    // The power is passed on as 1e3, a single number in text form, unlike the plain 4 above, which
    // stays as written.
    EXPECT_EQ(inputs_of(*find(power, "gain")), "k=1e3;t=2 s;");
    // The bare 20 is not taken as seconds: uniform has no dimensionless symbol, so the whole
    // relation is left out.
    EXPECT_FALSE(find(f.read("How far at 2 m/s for 20?"), "uniform").has_value());
}

TEST(RelationReader, AnImpliedValueFillsTheFirstOpenSymbolOnly) {
    const Fixture f;
    const RelationReadings r =
        f.read("What is the final speed from rest after a first start of 3 m/s?");
    const std::optional<Reading> twins = find(r, "twin_start");
    ASSERT_TRUE(twins.has_value());
    // Stated values are placed before implied ones. The 3 m/s takes u1, and the 0 m/s of "from
    // rest" goes to u2, the first initial speed still open. In the other order u1 would be 0.
    EXPECT_EQ(inputs_of(*twins), "u1=3 m/s;u2=0.0 m/s;");
}

TEST(RelationReader, NeedsDoubtsAndSituationsDecideCompleteness) {
    const Fixture f;
    // No initial speed stated: its default serves, unless the wording cancels it.
    const std::optional<Reading> plain =
        find(f.read("What is the final speed on level ground at 2 m/s^2 for 5 s?"), "accelerated");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->needs, Texts{});
    EXPECT_EQ(plain->doubts, Texts{});
    const std::optional<Reading> moving =
        find(f.read("What is the final speed on level ground, already moving, at 2 m/s^2 for 5 s?"),
             "accelerated");
    ASSERT_TRUE(moving.has_value());
    EXPECT_EQ(moving->needs, Texts{"u"});
    // A required situation not stated, then the notes, then one foreign asked word.
    const RelationReadings r =
        f.read("What is the final speed limit at 2 m/s^2 for 5 s, going back?");
    const std::optional<Reading> doubted = find(r, "accelerated");
    ASSERT_TRUE(doubted.has_value());
    EXPECT_EQ(doubted->doubts, (Texts{"the situation 'level' is not stated",
                                      "the wording 'back' is not read by this reader",
                                      "the asked 'limit' is not part of final speed"}));
    // The default covers u, and a and t are stated, so here it is the doubts alone that keep the
    // reading from being complete.
    EXPECT_FALSE(doubted->complete());
    // Without an acceleration its kind's situation is not stated, and it is needed.
    const std::optional<Reading> coasting =
        find(f.read("What is the final speed on level ground from rest after 5 s?"), "accelerated");
    ASSERT_TRUE(coasting.has_value());
    // "from rest" fills u and 5 s fills t, which leaves a as the only symbol without a value.
    EXPECT_EQ(coasting->needs, Texts{"a"});
    EXPECT_EQ(coasting->doubts, Texts{"the situation 'accelerating' is not stated"});
    // An excluded situation rules the relation out.
    EXPECT_FALSE(
        find(f.read("What is the final speed when cruising at 2 m/s^2 for 5 s?"), "accelerated")
            .has_value());
}

TEST(RelationReader, WordSetHelpers) {
    TermSet set;
    insert_split_terms(set, "pressure_drop__", '_');
    // Splitting gives "pressure", "drop" and two empty pieces from the double underscore at the
    // end. The set merges those two, so one empty term remains.
    EXPECT_EQ(set, (TermSet{"pressure", "drop", ""}));
    const TermSet asked{"how", "far", "distance", "boxes"};
    auto at = asked.cbegin();
    Texts found;
    // The iterator is moved on by the call itself, so each pass resumes behind the last word found
    // and the loop ends at the empty result. "distance" is skipped as already known, and "how" is
    // skipped although it is not in that set.
    while (auto word = next_new_word(at, asked.cend(), TermSet{"distance"}))
        found.push_back(*word);
    // Sorting makes the check independent of the order in which the set is walked.
    std::ranges::sort(found);
    EXPECT_EQ(found, (Texts{"boxes", "far"}));
}

// A model of one procedure and one relation that both read the question.
TEST(AskQuestion, ACompleteFormulaReadingIsPreferredAndItsNotesDoubtProcedures) {
    pack::EnginePack pack = motion_model();
    pack::ProcedureSpec p;
    p.key = "p_travel";
    p.name = "Travel time table";
    pack::InputSpec in;
    in.symbol = "distance";
    in.meaning = "distance travelled";
    in.type = "number";
    in.kind = "length";
    in.required = true;
    p.inputs.push_back(in);
    pack::OutputSpec out;
    out.symbol = "time";
    out.meaning = "travel time";
    p.outputs.push_back(out);
    pack.procedures.push_back(p);
    // Must give the position of the procedure in pack.procedures. It is filled by hand because the
    // model is put together here piece by piece.
    pack.procedure_index["p_travel"] = 0;

    const json::Value r =
        ask_question(pack, "What is the travel time for a distance of 100 m at 4 m/s?");
    const json::Object& result = *r.as_object();
    // The procedure could take the 100 m but has no input for 4 m/s, while the relation places
    // both values and has t left as its target.
    EXPECT_EQ(*result.find("capability")->as_string(), "uniform") << json::write_compact(r);
    EXPECT_EQ(*result.find("kind")->as_string(), "formula");
    EXPECT_EQ(*result.find("target")->as_string(), "t");
    // The target appears only under "target" and never among the inputs, and the values go out as
    // text with their units. The comparison is on exact text, so the order of the members counts
    // too.
    EXPECT_EQ(json::write_compact(*result.find("request")),
              R"({"key":"uniform","inputs":{"d":"100 m","v":"4 m/s"},"target":"t"})");

    // A declined wording stands against the procedure reading too: nothing is complete.
    const json::Value back =
        ask_question(pack, "What is the travel time going back for a distance of 100 m at 4 m/s?");
    EXPECT_EQ(*back.as_object()->find("outcome")->as_string(), "NEEDS_INPUT")
        << json::write_compact(back);

    // No label occurs in this question, so there is no asked quantity. The message joins the
    // reader's notes in their order, separated by semicolons.
    const json::Value none = ask_question(motion_model(), "Travel with [1, 2]");
    EXPECT_EQ(*none.as_object()->find("message")->as_string(),
              "No capability of this model reads this question (a list of values; the asked "
              "quantity is not named). Search the capabilities, or use a documented example.")
        << json::write_compact(none);
}

}  // namespace
}  // namespace ko::ask

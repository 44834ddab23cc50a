// A capability's name written in a question is evidence of what it asks, not
// a verdict: the reproductions as a table, and seeded rewritings of the
// documented questions that must not move the page — a clause naming another
// capability in passing, set aside anywhere in the question or telling what
// someone did, a family's shorter name written before a longer capability's
// question, one value of a twin's question written unread, initials in small
// letters — the asked result read whatever opens the question, and every
// notation of a queue read however it is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "ask/ask_question.h"
#include "ask/question_tokens.h"
#include "json/writer.h"
#include "lib/engine_pack.h"
#include "support/answer_fields.h"
#include "support/documented_questions.h"

namespace ko::ask {
namespace {

using ko::ask::testing::documented_questions;
using ko::ask::testing::inputs_text;
using ko::ask::testing::member;
using ko::ask::testing::text_of;
using Documented = ko::ask::testing::DocumentedQuestion;

// What a rewriting must keep: the page, the values placed and the target.
struct Page {
    std::string capability;
    std::string inputs;
    std::string target;
    bool operator==(const Page&) const = default;
};

void PrintTo(const Page& page, std::ostream* out) {
    *out << page.capability << " " << page.inputs << " target " << page.target;
}

Page page_of(const json::Value& answer) {
    return {text_of(answer, "capability"), inputs_text(answer), text_of(answer, "target")};
}

std::string title_of(const pack::ProcedureSpec& spec) { return spec.name.str(); }

const pack::ProcedureSpec* procedure(const pack::EnginePack& pack, const std::string& key) {
    for (const pack::ProcedureSpec& p : pack.procedures)
        if (p.key == key) return &p;
    return nullptr;
}

std::vector<Documented> answered_questions(const pack::EnginePack& pack) {
    std::vector<Documented> out = documented_questions(pack, "SOLVED");
    std::erase_if(out, [&](const Documented& d) { return !procedure(pack, d.key); });
    return out;
}

struct Reproduction {
    const char* question;
    const char* outcome;  // empty: any
    const char* capability;
    const char* target = "";  // empty: not judged
    std::vector<std::string> placed = {};  // inputs that must hold a value
};

TEST(NameEvidence, Reproductions) {
    const pack::EnginePack& pack = ie::engine_pack();
    const std::vector<Reproduction> cases = {
        {"Unlike the EOQ, the EPQ accounts for production; find the EPQ with annual demand = "
         "12000, production rate = 48000, setup cost = 400, holding cost = 3.",
         "SOLVED", "ie_epq"},
        {"Not the Break-even point - I need this: Multiproduct break-even with fixed costs = "
         "3000, selling prices = [2.95, 1.25, 0.8], variable costs = [1.45, 0.45, 0.35], sales "
         "mix = [0.3, 0.5, 0.2].",
         "", "ie_multiproduct_break_even", "", {"prices", "variable_costs", "sales_mix"}},
        {"Three products have prices 10, 20 and 30, variable costs 6, 12 and 15, and a sales mix "
         "of 0.5, 0.3 and 0.2. Fixed cost is 50000. Find the multiproduct break-even point in "
         "sales dollars.",
         "", "ie_multiproduct_break_even"},
        {"EOQ with shortages allowed: demand = 1200, ordering cost = 100, holding cost = 6, "
         "shortage cost = 18.",
         "SOLVED", "ie_eoq_backorders", "", {"backorder_cost"}},
        {"EOQ total annual cost with demand = 1200, ordering cost = 100, holding cost = 6, "
         "order quantity = 300.",
         "", "ie_inventory_total_cost", "", {"order_quantity"}},
        {"M/M/1 queue with finite capacity: arrival rate = 4, service rate = 5, capacity = 3.",
         "", "ie_mm1k_queue", "", {"arrival_rate", "service_rate", "capacity"}},
        {"Safety stock with mean_demand = sqrt(86), sd_demand = 8, lead_time = 9 and "
         "service_level = 0.95?",
         "", "ie_safety_stock", "", {"lead_time"}},
        {"Cumulative average learning curve with first unit time = 100 ¢, learning curve rate = "
         "0.85, number of units = 4.",
         "", "ie_learning_curve_cumulative_average"},
        {"For M/M/1-queue: arrival rate = 3 and service rate = 6. Lq = ?", "SOLVED",
         "ie_mm1_queue", "Lq"},
        {"For M/M/1: arrival rate = 2 and service rate = 5. L = ?", "SOLVED", "ie_mm1_queue",
         "L"},
        {"For M/M/1: arrival rate = 2 and service rate = 5. L?", "SOLVED", "ie_mm1_queue", "L"},
        {"For M/M/1: arrival rate = 2 and service rate = 5; find L.", "SOLVED", "ie_mm1_queue",
         "L"},
        {"For M/M/1: arrival rate = 2 and service rate = 5, what is L?", "SOLVED",
         "ie_mm1_queue", "L"},
        {"SS with mean_demand = 86, sd_demand = 8, lead_time = 9 and service_level = 0.95?",
         "SOLVED", "ie_safety_stock"},
        {"What is the SS if mean_demand = 86, sd_demand = 8, lead_time = 9 and service_level = "
         "0.95?",
         "SOLVED", "ie_safety_stock"},
        {"What is the ROP if demand_rate = 52 and lead_time = 6?", "SOLVED", "ie_reorder_point"},
        {"An MM1 queue with arrival rate = 2 and service rate = 5. What is L?", "SOLVED",
         "ie_mm1_queue", "L"},
        {"m/m/1 with arrival rate = 2 and service rate = 5. What is Wq?", "SOLVED",
         "ie_mm1_queue", "Wq"},
        // Every name a set-aside clause lists, and a clause denying a name.
        {"Unlike the EOQ and the EPQ, the newsvendor model with selling price = 10, unit cost = "
         "6, average daily demand = 500, standard deviation of daily demand = 100.",
         "", "ie_newsvendor_normal"},
        {"Unlike the EOQ, EPQ and ROP, the newsvendor model with selling price = 10, unit cost = "
         "6, average daily demand = 500, standard deviation of daily demand = 100.",
         "", "ie_newsvendor_normal"},
        {"The EOQ is not what I need. EPQ with annual demand = 12000, production rate = 48000, "
         "setup cost = 400, holding cost = 3.",
         "SOLVED", "ie_epq"},
        {"Forget about the EOQ; Johnson's rule with machine 1 times = [3, 6, 4, 8], machine 2 "
         "times = [7, 2, 5, 4].",
         "", "ie_johnson_two_machine", "", {"machine1_times", "machine2_times"}},
        {"EOQ as opposed to EPQ: annual demand = 1200, ordering cost = 100, holding cost = 6.", "",
         "ie_eoq", "", {"demand", "order_cost", "holding_cost"}},
        // A name set aside is written through its closing bracket.
        {"Johnson's rule with machine 1 times = [3, 6, 4, 8], machine 2 times = [7, 2, 5, 4]. Not "
         "the Safety stock and reorder point (normal demand).",
         "", "ie_johnson_two_machine", "", {"machine1_times", "machine2_times"}},
        // A clause set aside in brackets after a value leaves the value read.
        {"EOQ with demand 1200 (not the EPQ), ordering cost 100, holding cost 6", "SOLVED", "ie_eoq",
         "", {"demand", "order_cost", "holding_cost"}},
        // A sentence telling what the user did names nothing asked.
        {"What is the order quantity if demand = 1200, ordering cost = 100, holding cost = 6? I "
         "tried the EPQ first.",
         "", "ie_eoq"},
        {"ss with mean_demand = 86, sd_demand = 8, lead_time = 9 and service_level = 0.95?",
         "SOLVED", "ie_safety_stock"},
        // A notation however written, its letter naming the input it stands for.
        {"MM3 queue with arrival rate = 10 and service rate = 4. What is Lq?", "SOLVED",
         "ie_mmc_queue", "Lq", {"servers"}},
        {"M / M / 1 queue with arrival rate = 2 and service rate = 5. What is L?", "SOLVED",
         "ie_mm1_queue", "L"},
        {"MM1K queue with arrival rate = 4 and service rate = 5, K = 3. What is L?", "SOLVED",
         "ie_mm1k_queue", "L", {"capacity"}},
        {"M/M/1/K queue with arrival rate = 4, service rate = 5 and K = 3. What is L?", "SOLVED",
         "ie_mm1k_queue", "L", {"capacity"}},
    };
    for (const Reproduction& c : cases) {
        const json::Value answer = ask_question(pack, c.question);
        SCOPED_TRACE(std::string(c.question) + "\n" + json::write_compact(answer));
        if (*c.outcome) {
            EXPECT_EQ(text_of(answer, "outcome"), c.outcome);
        }
        EXPECT_EQ(text_of(answer, "capability"), c.capability);
        if (*c.target) {
            EXPECT_EQ(text_of(answer, "target"), c.target);
        }
        const json::Value* inputs = member(answer, "inputs");
        for (const std::string& input : c.placed)
            EXPECT_TRUE(inputs && member(*inputs, input)) << input;
    }
}

// A name is weighed with the values the question places: a capability
// extending the one named is meant only where the question names one of its
// own inputs; a value the named one reads as its own (a second demand, a
// list on a whole number, a number too large) calls for no other; between
// incomplete readings only values read and left unplaced count; a keyword
// that only asks for a result others give names none.
TEST(NameEvidence, NamesAreWeighedWithThePlacedValues) {
    const pack::EnginePack& pack = ie::engine_pack();
    struct Case {
        const char* question;
        const char* capability;
    };
    const std::vector<Case> cases = {
        {"Moving average forecast with demand = [40, 44, 39, 47], window = [2].",
         "ie_moving_average_forecast"},
        {"p chart limits with average fraction defective = 0.04, sample size = 1e19.",
         "ie_p_chart_limits"},
        {"What is the EOQ if demand = 1200, order_cost = 100 and holding_cost = 6? P.S. For item "
         "B the demand is 1500.",
         "ie_eoq"},
        {"What is the EOQ if demand = 1200, order_cost = 100 and holding_cost = 6? What if we "
         "order 300 at a time?",
         "ie_eoq"},
        {"On cell 8308, EDD sequence with processing times = [4, 7, 2, 5], due dates = [10, 15, "
         "5, 12].",
         "ie_edd_sequence"},
        {"Given unit numbers [2, 4, 8, 16, 32] and times [90, 74, 61, 50, 41] hours, estimate "
         "the learning rate by log-log regression.",
         "ie_learning_curve_fit"},
        {"Given λ = 24 per hour, μ = 10 per hour and c = 3 servers, find Lq, Wq and the "
         "probability of waiting.",
         "ie_mmc_queue"},
        {"Given a demand of [74, 79, 80, 90, 105, 142, 122], what is the a + b?",
         "ie_newsvendor_uniform"},
    };
    for (const Case& c : cases) {
        const json::Value answer = ask_question(pack, c.question);
        EXPECT_EQ(text_of(answer, "capability"), c.capability)
            << c.question << "\n" << json::write_compact(answer);
    }
    // Initials qualifying a noun ("LT demand") name no capability beside the
    // one the question asks about.
    const json::Value qualified = ask_question(
        pack, "ROP on the widget is 520; LT demand mean 450, sd 50; we order 1,500 at a time. "
              "What service are we getting?");
    EXPECT_NE(text_of(qualified, "outcome"), "AMBIGUOUS") << json::write_compact(qualified);
}

// Asked for by its own initials, safety stock is asked for no result whose
// formula only uses them ("reorder point d L + SS").
TEST(NameEvidence, AskedByItsInitialsNoResultUsingThemIsAsked) {
    const pack::EnginePack& pack = ie::engine_pack();
    for (const char* question :
         {"What is the SS if mean_demand = 86, sd_demand = 8, lead_time = 9 and service_level = "
          "0.95?",
          "SS with mean_demand = 86, sd_demand = 8, lead_time = 9 and service_level = 0.95?"}) {
        const json::Value answer = ask_question(pack, question);
        EXPECT_EQ(text_of(answer, "capability"), "ie_safety_stock") << question;
        EXPECT_NE(text_of(answer, "target"), "reorder_point")
            << question << "\n" << json::write_compact(answer);
    }
    // A name of its own that is also a result's own words still asks for it.
    const json::Value indices = ask_question(
        pack, "Calculate the seasonal index for each quarter if demand over three years was "
              "[[120, 90, 150, 200], [130, 95, 160, 215], [140, 100, 170, 230]].");
    EXPECT_EQ(text_of(indices, "target"), "indices") << json::write_compact(indices);
}

TEST(NameEvidence, TwoCapabilitiesAskedAreNamedByTheirTitles) {
    const pack::EnginePack& pack = ie::engine_pack();
    const json::Value answer =
        ask_question(pack, "M/M/1 or M/D/1 queue with arrival rate = 4, service rate = 6?");
    EXPECT_EQ(text_of(answer, "outcome"), "AMBIGUOUS");
    EXPECT_NE(text_of(answer, "message").find("M/M/1 queue, M/D/1 queue"), std::string::npos)
        << text_of(answer, "message");
}

// A clause that names another capability in passing, before or after the
// question, in the shapes users write.
constexpr std::size_t PASSING_SHAPES = 10;
std::string with_passing_clause(const std::string& question, const std::string& other,
                                std::size_t shape) {
    switch (shape % PASSING_SHAPES) {
        case 0: return "Unlike the " + other + ", this one is asked here. " + question;
        case 1: return "Not the " + other + " - I need this: " + question;
        case 2: return "Instead of the " + other + ", " + question;
        case 3: return question + " (Rather than the " + other + ".)";
        case 4: return "The " + other + " is a topic of its own. " + question;
        case 5: return "As opposed to the " + other + ", " + question;
        case 6: return "Forget about the " + other + "; " + question;
        case 7: return "The " + other + " is not what I need. " + question;
        case 8: return question + " Not the " + other + ".";
        default: return "Other than the " + other + ", " + question;
    }
}

// Sentences about the other one, or opening the question with it, may say
// which result is meant.
bool may_say_the_result(std::size_t shape) {
    const std::size_t s = shape % PASSING_SHAPES;
    return s == 1 || s == 4 || s == 7;
}

// The documented questions the reader itself reads to their own page: a
// lead-in sentence keeps the documented form from matching. Its footnote
// mark is what keeps it from being context, which would be set aside before
// the forms are matched; the reader reads nothing else from it.
struct ReadQuestion {
    std::string question;
    std::string key;
};

std::vector<ReadQuestion> read_questions(const pack::EnginePack& pack) {
    std::vector<ReadQuestion> out;
    for (const Documented& d : answered_questions(pack)) {
        const std::string question = "Here is my question*. " + d.question;
        const json::Value answer = ask_question(pack, question);
        if (text_of(answer, "reading") == "reader" && text_of(answer, "capability") == d.key)
            out.push_back({question, d.key});
    }
    return out;
}

// Any name of a capability: its title or one of its keywords, those several
// capabilities share among them.
std::string any_name_of(const pack::ProcedureSpec& spec, std::mt19937& draw) {
    const std::size_t at = draw() % (spec.keywords.size() + 1);
    return at == 0 ? title_of(spec) : spec.keywords[at - 1];
}

const pack::ProcedureSpec& other_than(const pack::EnginePack& pack, const std::string& key,
                                      std::mt19937& draw) {
    const pack::ProcedureSpec* other;
    do {
        other = &pack.procedures[draw() % pack.procedures.size()];
    } while (other->key == key);
    return *other;
}

// The clause written with capabilities' names — titles or keywords, one or
// two listed together — and with no name at all ("the other one") reads alike.
TEST(NameEvidence, AClauseNamingAnotherCapabilityInPassingMovesNothing) {
    const pack::EnginePack& pack = ie::engine_pack();
    std::mt19937 draw(77);
    const std::vector<ReadQuestion> questions = read_questions(pack);
    ASSERT_GT(questions.size(), 100u);
    std::size_t asked = 0;
    for (const ReadQuestion& q : questions) {
        for (int n = 0; n < 3; ++n) {
            std::string names = any_name_of(other_than(pack, q.key, draw), draw);
            std::string unnamed = "other one";
            if (draw() % 3 == 0) {
                const char* joining = draw() % 2 ? " and the " : " or the ";
                names += joining + any_name_of(other_than(pack, q.key, draw), draw);
                unnamed += std::string(joining) + "next one";
            }
            const std::size_t shape = draw();
            const json::Value plain =
                ask_question(pack, with_passing_clause(q.question, unnamed, shape));
            if (text_of(plain, "capability") != q.key) continue;
            const std::string variant = with_passing_clause(q.question, names, shape);
            const json::Value answer = ask_question(pack, variant);
            ++asked;
            Page want = page_of(plain), read = page_of(answer);
            if (may_say_the_result(shape)) want.target = read.target = "";
            EXPECT_EQ(read, want)
                << variant << "\n" << json::write_compact(answer) << "\n" << json::write_compact(plain);
        }
    }
    RecordProperty("asked", static_cast<int>(asked));
}

TEST(NameEvidence, AShorterNameBeforeALongerCapabilitysQuestionKeepsTheLongerPage) {
    const pack::EnginePack& pack = ie::engine_pack();
    // A family's base name and the capabilities whose names hold it.
    const std::vector<std::pair<std::string, std::vector<std::string>>> families = {
        {"EOQ", {"ie_eoq_backorders", "ie_eoq_quantity_discount"}},
        {"M/M/1 queue", {"ie_mm1k_queue"}},
        {"Break-even point", {"ie_multiproduct_break_even"}},
        {"Learning curve", {"ie_learning_curve_cumulative_average", "ie_learning_curve_total"}},
        {"Safety stock", {"ie_safety_stock_variable_lead_time"}},
        {"p chart", {"ie_p_chart_from_samples"}},
        {"Moving average", {"ie_weighted_moving_average"}},
    };
    std::mt19937 draw(78);
    std::size_t asked = 0;
    for (const ReadQuestion& q : read_questions(pack))
        for (const auto& [name, longer] : families) {
            if (std::ranges::find(longer, q.key) == longer.end()) continue;
            const std::string variant = draw() % 2 ? name + ". " + q.question
                                                   : "About the " + name + ": " + q.question;
            const json::Value answer = ask_question(pack, variant);
            ++asked;
            EXPECT_EQ(text_of(answer, "capability"), q.key)
                << variant << "\n" << json::write_compact(answer);
        }
    EXPECT_GT(asked, 0u);
    RecordProperty("asked", static_cast<int>(asked));
}

std::string number_text(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

// The question written back from its tokens, token `at` written as `text`.
std::string written_back(const QuestionTokens& tokens, std::size_t at, const std::string& text) {
    std::string question;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (i > 0 && tokens[i].spaced) question += ' ';
        question += i == at ? text : tokens[i].text;
    }
    return question;
}

TEST(NameEvidence, OneValueOfATwinsQuestionWrittenUnreadKeepsThePage) {
    const pack::EnginePack& pack = ie::engine_pack();
    const std::vector<std::string> twins = {
        "ie_learning_curve_total", "ie_learning_curve_cumulative_average",
        "ie_safety_stock",         "ie_safety_stock_variable_lead_time",
        "ie_mm1_queue",            "ie_md1_queue",
        "ie_mg1_queue",            "ie_mm1k_queue",
        "ie_mmc_queue"};
    std::size_t asked = 0;
    for (const Documented& d : answered_questions(pack)) {
        if (std::ranges::find(twins, d.key) == twins.end()) continue;
        const QuestionTokens tokens = tokenize_question(d.question);
        for (std::size_t at = 1; at < tokens.size(); ++at) {
            if (tokens[at].kind != TokenKind::Number || tokens[at - 1].text != "=") continue;
            // A root written with a space before its bracket is one writing
            // the reader leaves unread as a whole.
            const std::string unread = "sqrt (" + number_text(tokens[at].value * tokens[at].value) + ")";
            const std::string variant = written_back(tokens, at, unread);
            const json::Value answer = ask_question(pack, variant);
            ++asked;
            EXPECT_EQ(text_of(answer, "capability"), d.key)
                << variant << "\n" << json::write_compact(answer);
        }
    }
    EXPECT_GT(asked, 0u);
    RecordProperty("asked", static_cast<int>(asked));
}

// The asked result of a capability called by its name, whatever opens the
// question and however the result is asked.
TEST(NameEvidence, TheAskedResultIsReadWhateverOpensTheQuestion) {
    const pack::EnginePack& pack = ie::engine_pack();
    struct Queue {
        const char* name;
        const char* key;
        const char* inputs;
    };
    const std::vector<Queue> queues = {
        {"M/M/1", "ie_mm1_queue", "arrival rate = 4 and service rate = 6"},
        {"M/D/1", "ie_md1_queue", "arrival rate = 4 and service rate = 6"},
        {"M/M/1/K", "ie_mm1k_queue", "arrival rate = 4, service rate = 5 and system capacity = 3"},
        {"M/M/c", "ie_mmc_queue", "arrival rate = 10, service rate = 4 and number of servers = 3"},
    };
    const std::vector<const char*> shapes = {
        "For {N}: {I}. {S} = ?", "For {N}: {I}. {S}?",          "For {N}: {I}; find {S}.",
        "For {N}: {I}, what is {S}?", "{N} with {I}. {S} = ?",  "{N} with {I}. Find {S}.",
        "{N}-queue with {I}. {S} = ?", "For the {N} queue: {I}. What is {S}?"};
    std::mt19937 draw(79);
    std::size_t asked = 0;
    for (const Queue& queue : queues) {
        const pack::ProcedureSpec* spec = procedure(pack, queue.key);
        ASSERT_NE(spec, nullptr);
        for (const pack::OutputSpec& output : spec->outputs) {
            std::string shape = shapes[draw() % shapes.size()];
            for (const auto& [mark, text] :
                 {std::pair<std::string, std::string>{"{N}", queue.name},
                  {"{I}", queue.inputs},
                  {"{S}", output.symbol}})
                for (std::size_t at; (at = shape.find(mark)) != std::string::npos;)
                    shape.replace(at, mark.size(), text);
            const json::Value answer = ask_question(pack, shape);
            ++asked;
            EXPECT_EQ(text_of(answer, "capability"), queue.key) << shape;
            EXPECT_EQ(text_of(answer, "target"), output.symbol)
                << shape << "\n" << json::write_compact(answer);
        }
    }
    RecordProperty("asked", static_cast<int>(asked));
}

// The words that set a name aside, as users write them.
const std::vector<std::string> ASIDE_WORDS = {
    "not the",           "unlike the",     "instead of the", "rather than the", "compared with the",
    "as opposed to the", "other than the", "apart from the", "except the"};

// Where in a question a clause setting a name aside is written: opening it,
// closing it in brackets, and after its first stated value in brackets,
// between commas or between dashes.
enum class AsidePlace { Opening, Closing, Bracketed, BetweenCommas, BetweenDashes };
constexpr std::array<AsidePlace, 5> ASIDE_PLACES = {
    AsidePlace::Opening, AsidePlace::Closing, AsidePlace::Bracketed, AsidePlace::BetweenCommas,
    AsidePlace::BetweenDashes};

std::string without_closing_mark(std::string text) {
    while (!text.empty() && (text.back() == '.' || text.back() == '?'))
        text.pop_back();
    return text;
}

// The question with `clause` written at `place` after the `lead` that opens
// it, or nothing where no value is stated as "= number," to write it after.
std::optional<std::string> with_clause_at(const std::string& lead, const std::string& question,
                                          const std::string& clause, AsidePlace place) {
    if (place == AsidePlace::Opening)
        return lead + static_cast<char>(std::toupper(static_cast<unsigned char>(clause[0]))) +
               clause.substr(1) + ", " + question;
    if (place == AsidePlace::Closing)
        return lead + without_closing_mark(question) + " (" + clause + ").";
    std::size_t comma = std::string::npos;
    for (std::size_t at = question.find("= ");
         at != std::string::npos && comma == std::string::npos; at = question.find("= ", at + 1)) {
        std::size_t k = at + 2;
        if (k < question.size() && question[k] == '-') ++k;
        const std::size_t digits = k;
        while (k < question.size() &&
               (std::isdigit(static_cast<unsigned char>(question[k])) || question[k] == '.'))
            ++k;
        if (k > digits && k < question.size() && question[k] == ',') comma = k;
    }
    if (comma == std::string::npos) return std::nullopt;
    const std::string before = question.substr(0, comma), after = question.substr(comma);
    switch (place) {
        case AsidePlace::Bracketed:
            return lead + before + " (" + clause + ")" + after;
        case AsidePlace::BetweenCommas:
            return lead + before + ", " + clause + after;
        default:
            return lead + before + " - " + clause + " -" + after;
    }
}

// A clause setting another capability's name aside, wherever it stands, and
// a sentence telling what someone did with it, before or after the question:
// the page is the question's own without it. Every wording at every place is
// asked of questions and names drawn for it.
TEST(NameEvidence, ANameSetAsideAnywhereOrOnlyToldOfMovesNothing) {
    const pack::EnginePack& pack = ie::engine_pack();
    std::mt19937 draw(80);
    const std::string lead = "Here is my question*. ";
    const std::vector<ReadQuestion> questions = read_questions(pack);
    ASSERT_GT(questions.size(), 100u);
    std::vector<Page> plain(questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i)
        plain[i] = page_of(ask_question(pack, questions[i].question));
    std::size_t asked = 0;
    const auto expect_plain = [&](std::size_t i, const std::string& variant) {
        const json::Value answer = ask_question(pack, variant);
        ++asked;
        EXPECT_EQ(page_of(answer), plain[i]) << variant << "\n" << json::write_compact(answer);
    };
    for (const std::string& aside : ASIDE_WORDS)
        for (const AsidePlace place : ASIDE_PLACES)
            for (int n = 0; n < 8; ++n) {
                const std::size_t i = draw() % questions.size();
                const std::string name =
                    any_name_of(other_than(pack, questions[i].key, draw), draw);
                const std::string question = questions[i].question.substr(lead.size());
                if (const std::optional<std::string> variant =
                        with_clause_at(lead, question, aside + " " + name, place))
                    expect_plain(i, *variant);
            }
    const std::vector<std::string> told = {"I tried the {} first.", "We used the {} last year.",
                                           "My colleague computed the {} already.",
                                           "I've been reading about the {}."};
    for (const std::string& sentence : told)
        for (const bool before : {true, false})
            for (int n = 0; n < 8; ++n) {
                const std::size_t i = draw() % questions.size();
                std::string said = sentence;
                said.replace(said.find("{}"), 2,
                             any_name_of(other_than(pack, questions[i].key, draw), draw));
                expect_plain(i, before ? said + " " + questions[i].question
                                       : questions[i].question + " " + said);
            }
    RecordProperty("asked", static_cast<int>(asked));
}

std::string in_capitals(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Initials in small letters opening the question read as the same initials
// in capitals: "ss with ...?" as "SS with ...?", "What is the ss with ...?"
// as "What is the SS with ...?". The initials are those of each capability's
// first keyword, given the values of its documented questions.
TEST(NameEvidence, InitialsInSmallLettersReadAsInCapitals) {
    const pack::EnginePack& pack = ie::engine_pack();
    std::size_t asked = 0;
    for (const Documented& d : answered_questions(pack)) {
        const pack::ProcedureSpec* spec = procedure(pack, d.key);
        const std::size_t with = d.question.find(" with ");
        if (!spec || spec->keywords.empty() || with == std::string::npos) continue;
        const QuestionTokens keyword = tokenize_question(spec->keywords.front());
        const bool plain_words = std::ranges::all_of(keyword, [](const QuestionToken& word) {
            return word.kind == TokenKind::Word &&
                   std::ranges::all_of(word.text, [](char c) { return c >= 'a' && c <= 'z'; });
        });
        if (!plain_words || keyword.size() < 2) continue;
        std::string initials;
        for (const QuestionToken& word : keyword)
            initials += word.text.front();
        const std::string values = without_closing_mark(d.question.substr(with + 6));
        for (const std::string opening : {"", "What is the "}) {
            const std::string small = opening + initials + " with " + values + "?";
            const json::Value answer = ask_question(pack, small);
            const json::Value capitals =
                ask_question(pack, opening + in_capitals(initials) + " with " + values + "?");
            ++asked;
            EXPECT_EQ(page_of(answer), page_of(capitals)) << small << "\n"
                                                          << json::write_compact(answer);
            EXPECT_EQ(text_of(answer, "outcome"), text_of(capitals, "outcome")) << small;
        }
    }
    EXPECT_GT(asked, 100u);
    RecordProperty("asked", static_cast<int>(asked));
}

// A queue's given inputs, and the input its notation's letter stands for
// with the number given it ("c" of M/M/c: three servers).
struct QueueQuestion {
    const char* key;
    const char* inputs;
    const char* letter_input = "";
    int letter_value = 0;
};

// The notations a capability's name and keywords write ("M/M/1", "m/m/s"),
// each once whatever its case, as their glyphs in small letters.
std::vector<std::vector<std::string>> notations_of(const pack::ProcedureSpec& spec) {
    std::vector<std::string> texts{spec.name.str()};
    texts.insert(texts.end(), spec.keywords.begin(), spec.keywords.end());
    std::vector<std::vector<std::string>> notations;
    for (const std::string& text : texts)
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find(' ', at), text.size());
            const std::string word = text.substr(at, end - at);
            at = end + 1;
            if (word.find('/') == std::string::npos) continue;
            std::vector<std::string> glyphs;
            for (std::size_t g = 0; g <= word.size();) {
                const std::size_t slash = std::min(word.find('/', g), word.size());
                std::string glyph = word.substr(g, slash - g);
                for (char& c : glyph)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                glyphs.push_back(glyph);
                g = slash + 1;
            }
            if (std::ranges::find(notations, glyphs) == notations.end())
                notations.push_back(glyphs);
        }
    return notations;
}

std::string joined(const std::vector<std::string>& glyphs, const std::string& joint) {
    std::string out;
    for (std::size_t g = 0; g < glyphs.size(); ++g)
        out += (g > 0 ? joint : "") + glyphs[g];
    return out;
}

// How a notation is written: "/" between its glyphs, " / ", "-" or nothing,
// in capitals or small letters. Written solid, two numbers side by side run
// into one, so no notation is written so.
std::vector<std::string> write_ins(const std::vector<std::string>& glyphs) {
    const auto is_number = [](const std::string& g) {
        return std::isdigit(static_cast<unsigned char>(g[0])) != 0;
    };
    bool numbers_meet = false;
    for (std::size_t g = 1; g < glyphs.size(); ++g)
        numbers_meet = numbers_meet || (is_number(glyphs[g - 1]) && is_number(glyphs[g]));
    std::vector<std::string> out = {joined(glyphs, "/"), joined(glyphs, " / "),
                                    joined(glyphs, "-")};
    if (!numbers_meet) out.push_back(joined(glyphs, ""));
    for (std::size_t k = 0, n = out.size(); k < n; ++k)
        out.push_back(in_capitals(out[k]));
    return out;
}

// Each notation of every queue written in each way, in the sentences users
// write around it, is read by its queue, with the asked result and every
// value: a letter that stands for an input is given it as a number in its
// place ("M/M/3") or as the letter's own value ("M/M/c ... c = 3").
TEST(NameEvidence, EveryNotationOfAQueueReadsHoweverWritten) {
    const pack::EnginePack& pack = ie::engine_pack();
    const std::vector<QueueQuestion> queues = {
        {"ie_mm1_queue", "arrival rate = 2 and service rate = 5"},
        {"ie_md1_queue", "arrival rate = 2 and service rate = 5"},
        {"ie_mg1_queue",
         "arrival rate = 0.5, mean service time = 1.5 and standard deviation of service time = 1"},
        {"ie_mm1k_queue", "arrival rate = 4 and service rate = 5", "capacity", 3},
        {"ie_mmc_queue", "arrival rate = 10 and service rate = 4", "servers", 3},
    };
    const std::vector<std::string> shapes = {"{W} queue with {I}. What is {S}?",
                                             "An {W} queue with {I}. Find {S}.",
                                             "{W}-queue with {I}. {S} = ?",
                                             "For the ({W}) queue: {I}. What is {S}?",
                                             "What is {S} for an {W} queue with {I}?",
                                             "{W} with {I}. {S}?"};
    std::size_t asked = 0;
    std::size_t turn = 0;  // the asked result turns with every question
    for (const pack::ProcedureSpec& spec : pack.procedures) {
        const std::vector<std::vector<std::string>> notations = notations_of(spec);
        if (notations.empty()) continue;
        const auto queue = std::ranges::find(queues, spec.key, &QueueQuestion::key);
        ASSERT_NE(queue, queues.end()) << spec.key << " writes a notation the table does not give";
        for (const std::vector<std::string>& glyphs : notations) {
            const std::string& letter = glyphs.back();
            const bool lettered = *queue->letter_input && letter.size() == 1 &&
                                  std::isalpha(static_cast<unsigned char>(letter[0]));
            std::vector<std::pair<std::vector<std::string>, std::string>> writings = {
                {glyphs, queue->inputs}};
            if (lettered) {
                std::vector<std::string> numbered = glyphs;
                numbered.back() = std::to_string(queue->letter_value);
                const std::string value = " = " + std::to_string(queue->letter_value);
                writings = {{numbered, queue->inputs},
                            {glyphs, queue->inputs + (", " + letter) + value},
                            {glyphs, queue->inputs + (" and " + in_capitals(letter)) + value}};
            }
            for (const auto& [written, inputs] : writings)
                for (const std::string& notation : write_ins(written))
                    for (std::string question : shapes) {
                        const pack::OutputSpec& output = spec.outputs[turn++ % spec.outputs.size()];
                        for (const auto& [mark, text] :
                             {std::pair<std::string, std::string>{"{W}", notation},
                              {"{I}", inputs},
                              {"{S}", output.symbol}})
                            for (std::size_t at; (at = question.find(mark)) != std::string::npos;)
                                question.replace(at, mark.size(), text);
                        const json::Value answer = ask_question(pack, question);
                        ++asked;
                        SCOPED_TRACE(question + "\n" + json::write_compact(answer));
                        EXPECT_EQ(text_of(answer, "outcome"), "SOLVED");
                        EXPECT_EQ(text_of(answer, "capability"), spec.key);
                        EXPECT_EQ(text_of(answer, "target"), output.symbol);
                        if (!lettered) continue;
                        const json::Value* given = member(answer, "inputs");
                        const json::Value* value =
                            given ? member(*given, queue->letter_input) : nullptr;
                        ASSERT_NE(value, nullptr);
                        EXPECT_EQ(std::stod(json::write_compact(*value)), queue->letter_value);
                    }
        }
    }
    EXPECT_GT(asked, 200u);
    RecordProperty("asked", static_cast<int>(asked));
}

}  // namespace
}  // namespace ko::ask

/*
 * Follows a question from its text to a filled form and a started computation. The first tests run
 * fill_from_reading on small hand-made forms; later ones drive submit_question, apply_reading and
 * act_on_requests on a whole application and look at the page, the keys, the focus and the request
 * counter. The last group checks the texts shown around the inputs. The request counter tells
 * whether a computation was asked for, so these tests need not wait for a worker's answer.
 */
#include "operations/question_flow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "operations/open_capability.h"
#include "pages/capability_page.h"
#include "pages/form_card.h"
#include "pages/top_bar.h"
#include "search/read_question.h"
#include "shell/result_drain.h"

namespace korvel::desktop {
namespace {

constexpr std::string_view MODEL = "industrial_engineering";

// The unit starts out equal to the default unit, so a test can see whether a reading replaced it.
FormInput input(const char* name, const char* value, bool required = true, const char* default_unit = "") {
    FormInput in;
    in.name = name;
    in.value = value;
    in.required = required;
    in.default_unit = default_unit;
    in.unit = default_unit;
    return in;
}

ComputeForm form_of(std::vector<FormInput> inputs, bool is_formula = false,
                    std::optional<std::string> target = std::nullopt) {
    ComputeForm form;
    form.key = "k";
    form.inputs = std::move(inputs);
    form.is_formula = is_formula;
    form.target = std::move(target);
    return form;
}

// Leaves the hit empty, because fill_from_reading is told by a separate flag whether the reading
// belongs to the open page.
QuestionReading reading_of(std::vector<ReadInput> inputs, bool answered, std::vector<std::string> needs = {}) {
    QuestionReading r;
    r.inputs = std::move(inputs);
    r.answered = answered;
    r.needs = std::move(needs);
    return r;
}

// Keeps the order of the form's inputs, so comparing two of these lists also checks which input
// got which value.
std::vector<std::string> values(const ComputeForm& form) {
    std::vector<std::string> out;
    for (const FormInput& in : form.inputs) out.push_back(in.value);
    return out;
}

TEST(FillFromReading, ComputeOrFocus) {
    // `same` says whether the reading was made for the open page. The fields after the reading are
    // expectations: first the returned step, then the values and their origin as left in the form.
    struct Case {
        const char* what;
        bool same;
        QuestionReading reading;
        bool compute;
        std::optional<std::string> focus;
        bool clear_focus;
        std::vector<std::string> values;
        FormValues values_from;
    };
    // Inputs a and b are required and c is optional, all prefilled with "1". Once a reading
    // applies, inputs it does not mention go blank, so example values never mix with the
    // question's: a = 2 gives "2", "", "". A named need outranks the first blank required input,
    // so needs {c, b} focuses c. For another page's reading the answered flag does not count: b =
    // 5 still focuses a, and filling a and b computes. QuestionGaveAll looks at required inputs
    // only, since c is blank there.
    const Case cases[] = {
        {"own reading, answered", true, reading_of({{"a", "2", ""}, {"b", "3", ""}}, true), true, {}, false,
         {"2", "3", ""}, FormValues::QuestionGaveAll},
        {"own reading, needs named", true, reading_of({{"a", "2", ""}}, false, {"c", "b"}), false, "c", false,
         {"2", "", ""}, FormValues::QuestionGaveSome},
        {"own reading, first blank required", true, reading_of({{"a", "2", ""}}, false), false, "b", false,
         {"2", "", ""}, FormValues::QuestionGaveSome},
        {"own reading, nothing blank", true, reading_of({{"a", "2", ""}, {"b", " 3 ", ""}}, false), false, {}, true,
         {"2", " 3 ", ""}, FormValues::QuestionGaveAll},
        {"own reading, nothing read, not answered", true, reading_of({}, false), false, "a", false, {"", "", ""},
         FormValues::QuestionGaveNone},
        {"other reading sharing no name computes the worked example", false, reading_of({{"z", "9", ""}}, false),
         true, {}, false, {"1", "1", "1"}, FormValues::WorkedExample},
        {"other reading with a blank left focuses it", false, reading_of({{"b", "5", ""}}, true), false, "a", false,
         {"", "5", ""}, FormValues::QuestionGaveSome},
        {"other reading filling every required input computes", false,
         reading_of({{"a", "4", ""}, {"b", "5", ""}}, false), true, {}, false, {"4", "5", ""}, FormValues::QuestionGaveAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case because fill_from_reading writes into the form it is given.
        ComputeForm form = form_of({input("a", "1"), input("b", "1"), input("c", "1", false)});
        ReadingStep step = fill_from_reading(form, c.reading, c.same);
        EXPECT_EQ(step.compute, c.compute);
        EXPECT_EQ(step.focus, c.focus);
        EXPECT_EQ(step.clear_focus, c.clear_focus);
        EXPECT_EQ(values(form), c.values);
        EXPECT_EQ(form.values_from, c.values_from);
    }
}

TEST(FillFromReading, FirstEntryOfANameWinsAndUnitsOnlyForInputsWithUnits) {
    ComputeForm form = form_of({input("a", "1", true, "m"), input("b", "1", true, "1"), input("c", "1", true, "")});
    // The name a comes twice, and its first entry must supply both value and unit: "2" with "km",
    // not "7" with "mm". The units read for b and c are dropped, because a default unit of "1" or
    // "" means the input takes none.
    QuestionReading r = reading_of({{"a", "2", "km"}, {"a", "7", "mm"}, {"b", "3", "kg"}, {"c", "4", "s"}}, true);
    ASSERT_TRUE(fill_from_reading(form, r, true).compute);
    EXPECT_EQ(values(form), (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_EQ(form.inputs[0].unit, "km");
    EXPECT_EQ(form.inputs[1].unit, "1");
    EXPECT_EQ(form.inputs[2].unit, "");
}

TEST(FillFromReading, TheTargetFollowsTheReadingOnlyForFormulas) {
    QuestionReading r = reading_of({{"x", "2", ""}}, false);
    r.target = "y";
    ComputeForm formula = form_of({input("x", "1"), input("y", "1"), input("z", "1")}, true, "z");
    ReadingStep step = fill_from_reading(formula, r, true);
    EXPECT_EQ(formula.target, "y");
    EXPECT_EQ(values(formula), (std::vector<std::string>{"2", "1", ""}));  // the target input is left alone
    // z was the quantity to find until the reading moved the target to y. It is now an ordinary
    // required input without a value, so it is blanked and takes the focus.
    EXPECT_EQ(step.focus, "z");

    // A form that is not a formula has no quantity to find, so the target in the reading must not
    // create one.
    ComputeForm procedure = form_of({input("x", "1"), input("y", "1")});
    (void)fill_from_reading(procedure, r, true);
    EXPECT_FALSE(procedure.target.has_value());

    // A target is taken over only if it names an input of the form; otherwise the earlier choice
    // stays.
    r.target = "not_an_input";
    ComputeForm kept = form_of({input("x", "1"), input("y", "1")}, true, "y");
    (void)fill_from_reading(kept, r, true);
    EXPECT_EQ(kept.target, "y");
}

TEST(OtherReadings, OwnHitThenAlternativesWithoutTheOpenPage) {
    QuestionReading r;
    r.hit.model_id = MODEL;
    r.hit.key = "a";
    for (const char* key : {"b", "c"}) {
        CapabilityHit h;
        h.model_id = MODEL;
        h.key = key;
        r.alternatives.push_back(h);
    }
    // Reduces the hits to their keys, in order, so that the lists below compare as plain strings.
    auto keys = [](const std::vector<CapabilityHit>& hits) {
        std::vector<std::string> out;
        for (const CapabilityHit& h : hits) out.push_back(h.key);
        return out;
    };
    EXPECT_EQ(keys(other_readings(r, MODEL, "a")), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(keys(other_readings(r, MODEL, "b")), (std::vector<std::string>{"a", "c"}));
    // The open page is left out only when model id and key both match. Key "a" under another model
    // id is a different page, so all three hits remain.
    EXPECT_EQ(keys(other_readings(r, "other_model", "a")), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(SubmitQuestion, ABlankQuestionChangesNothing) {
    DesktopApp app;
    // Holds a no-break space and an ideographic space besides the ordinary ones, so blankness has
    // to be judged by Unicode white space and not by ASCII alone.
    app.question_text = " \u00a0\u3000 ";
    submit_question(app);
    EXPECT_FALSE(app.unread_question);
    EXPECT_FALSE(app.last_reading);
    EXPECT_TRUE(std::holds_alternative<HomeView>(app.view));
    EXPECT_EQ(app.request_counter, 0U);
}

TEST(SubmitQuestion, AnUnreadQuestionKeepsTheCardAndDropsTheReading) {
    DesktopApp app;
    // A reading from an earlier question is planted here, because a failed question must remove it
    // and not leave its summary beside the new card.
    app.last_reading = QuestionReading{};
    app.question_text = "hello there";
    submit_question(app);
    ASSERT_TRUE(app.unread_question);
    EXPECT_FALSE(app.last_reading);
    EXPECT_EQ(app.unread_question->message,
              "No model reads this question. Try other words, use a worked example's wording, or search on the "
              "left.");
    EXPECT_EQ(app.question_text, "hello there");
    EXPECT_EQ(app.request_counter, 0U);
}

TEST(SubmitQuestion, AReadQuestionOpensFillsAndComputes) {
    DesktopApp app;
    // The card of an earlier failure has to go as soon as a question is read.
    app.unread_question = UnreadQuestion{"old", {}};
    app.question_text = "M/M/1 queue with lambda = 2, service rate = 3.";
    submit_question(app);
    EXPECT_FALSE(app.unread_question);
    ASSERT_TRUE(app.last_reading);
    const CapabilityForm* page = open_page(app);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->key, "ie_mm1_queue");
    EXPECT_EQ(app.reading_key, (CapabilityRef{MODEL, "ie_mm1_queue"}));
    EXPECT_TRUE(reading_summary_shown(app));
    // Counts the inputs that were compared. Without the count the loops would also pass if no name
    // in the reading matched a name in the form.
    int filled = 0;
    for (const ReadInput& read : app.last_reading->inputs)
        for (const FormInput& in : page->form.inputs)
            if (in.name == read.name) {
                EXPECT_EQ(in.value, read.value) << in.name;
                filled += 1;
            }
    EXPECT_EQ(filled, 2);
    // A page's own reading starts a computation only if it was answered, so the counter and the
    // busy flag are checked under that condition.
    if (app.last_reading->answered) {
        EXPECT_EQ(app.request_counter, 1U);
        EXPECT_TRUE(page->busy);
    }
}

TEST(QuestionHint, ItsExampleIsReadAndAnsweredByTheCarriedModel) {
    constexpr std::string_view LEAD = "Ask in words, e.g. ";
    const std::string_view hint = QUESTION_HINT;
    // Must hold before the cut below, which drops exactly as many characters as the lead has and
    // hands the rest to the reader as a question.
    ASSERT_TRUE(hint.starts_with(LEAD));
    QuestionOutcome outcome = read_question(hint.substr(LEAD.size()));
    ASSERT_TRUE(std::holds_alternative<QuestionReading>(outcome));
    const QuestionReading& reading = std::get<QuestionReading>(outcome);
    EXPECT_EQ(reading.hit.key, "ie_break_even");
    EXPECT_TRUE(reading.answered);
    EXPECT_EQ(reading.outcome, "SOLVED");
}

TEST(ApplyReading, WithoutAReadingOpensAndComputes) {
    DesktopApp app;
    // With no stored reading, the page opens on its worked example and computes at once. The
    // reading key stays empty because no reading filled the form.
    apply_reading(app, MODEL, "ie_mm1_queue");
    ASSERT_NE(open_page(app), nullptr);
    EXPECT_EQ(app.request_counter, 1U);
    EXPECT_FALSE(app.reading_key);
}

TEST(ApplyReading, AReadingThatNeedsMoreFocusesAndDoesNotCompute) {
    DesktopApp app;
    QuestionReading r;
    r.hit.model_id = MODEL;
    r.hit.key = "ie_mm1_queue";
    r.inputs = {{"arrival_rate", "2", ""}};
    // One of the two rates is known and the other is named as needed, so the focus goes to
    // service_rate and the counter stays at 0.
    r.needs = {"service_rate"};
    app.last_reading = r;
    apply_reading(app, MODEL, "ie_mm1_queue");
    EXPECT_EQ(app.request_counter, 0U);
    EXPECT_EQ(app.focus_input, "service_rate");
    EXPECT_TRUE(reading_summary_shown(app));
    // Opening the page any other way hides the summary.
    open_capability(app, MODEL, "ie_mm1_queue", false);
    EXPECT_FALSE(reading_summary_shown(app));
}

TEST(ApplyReading, AReadingAppliedWhileAnotherPageComputesDropsThatPagesMessage) {
    DesktopApp app;
    open_capability(app, MODEL, "ie_eoq", true);
    // Taken while the first page is open, so that the message built further down can pose as that
    // page's late answer.
    const std::uint64_t computing_generation = app.page_generation;
    ASSERT_EQ(app.request_counter, 1U);
    QuestionReading r;
    r.hit.model_id = MODEL;
    r.hit.key = "ie_mm1_queue";
    r.inputs = {{"arrival_rate", "2", ""}};
    app.last_reading = r;
    apply_reading(app, MODEL, "ie_mm1_queue");
    ASSERT_EQ(app.request_counter, 1U) << "a reading that lacks an input computes nothing";
    ResultView late;
    late.outcome = "SOLVED";
    late.solved = true;
    // The 1 in this message equals the current request counter, since the second page computed
    // nothing. The counter alone therefore cannot show that the answer is out of date; the page
    // generation is what differs, and drain_results has to compare it.
    app.result_sender.send(ComputedMessage{late, {}, 1, computing_generation, false});
    drain_results(app, &figures_without_textures);
    ASSERT_NE(open_page(app), nullptr);
    EXPECT_EQ(open_page(app)->key, "ie_mm1_queue");
    EXPECT_FALSE(open_page(app)->result) << "the other page's answer never lands here";
}

TEST(ActOnRequests, ResetRestoresTheWorkedExampleAndComputesOnce) {
    DesktopApp app;
    open_capability(app, MODEL, "ie_mm1_queue", false);
    CapabilityForm* page = open_page(app);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> example = values(page->form);
    // Every value is overwritten and the origin changed, so the reset has to bring back both.
    for (FormInput& in : page->form.inputs) in.value = "edited";
    page->form.values_from = FormValues::QuestionGaveSome;
    // Both requests come together, yet the counter must reach 1 and not 2: the reset itself
    // computes, and the compute request must not add a second run.
    act_on_requests(app, {.compute = true, .reset = true});
    EXPECT_EQ(values(page->form), example);
    EXPECT_EQ(page->form.values_from, FormValues::WorkedExample) << "the instruction speaks of the example again";
    EXPECT_EQ(app.request_counter, 1U);
    // Requests with nothing set must leave the counter where it is.
    act_on_requests(app, {});
    EXPECT_EQ(app.request_counter, 1U);
}

TEST(ActOnRequests, AClosestCapabilityDropsTheCardAndComputes) {
    DesktopApp app;
    app.unread_question = UnreadQuestion{"no", {}};
    // Picking a suggested capability acts like opening it with no reading stored: the card goes,
    // the page opens and one computation starts.
    act_on_requests(app, {.closest = PickedCapability{MODEL, "ie_mm1_queue"}});
    EXPECT_FALSE(app.unread_question);
    ASSERT_NE(open_page(app), nullptr);
    EXPECT_EQ(app.request_counter, 1U);
}

TEST(FormTexts, HintsPreviewsAndEntries) {
    FormInput number = input("n", "");
    EXPECT_EQ(value_hint(number), "");
    number.required = false;
    EXPECT_EQ(value_hint(number), "leave empty for the default");
    FormInput vector = input("v", "");
    vector.input_type = "vector";
    EXPECT_EQ(value_hint(vector), "e.g. 1, 2, 3");
    vector.required = false;
    // For vectors and matrices the format example comes before the note on defaults, so making the
    // input optional does not change the hint.
    EXPECT_EQ(value_hint(vector), "e.g. 1, 2, 3");
    FormInput matrix = input("m", "");
    matrix.input_type = "matrix";
    EXPECT_EQ(value_hint(matrix), "e.g. [[1, 2], [3, 4]]");

    FormInput choice = input("c", "");
    choice.input_type = "choice";
    choice.choices = {"fifo", "lifo"};
    EXPECT_EQ(choice_preview(choice), "\u2014 choose \u2014");
    EXPECT_EQ(choice_entries(choice), (std::vector<std::string>{"fifo", "lifo"}));
    choice.required = false;
    EXPECT_EQ(choice_preview(choice), "\u2014 default \u2014");
    // The default entry is put before the declared choices, and only for an optional input. A
    // required choice lists nothing but its own values.
    EXPECT_EQ(choice_entries(choice), (std::vector<std::string>{"\u2014 default \u2014", "fifo", "lifo"}));
    choice.value = "lifo";
    EXPECT_EQ(choice_preview(choice), "lifo");
    // A boolean declares no choices; its two entries follow from the input type.
    FormInput boolean = input("b", "");
    boolean.input_type = "boolean";
    EXPECT_EQ(choice_entries(boolean), (std::vector<std::string>{"true", "false"}));
}

TEST(FormTexts, TheOptionalTargetProfitOfBreakEvenHasTheDefaultHint) {
    // Uses the form built from the carried model, so the required flags come from its data and not
    // from the helper above.
    std::optional<ComputeForm> form = build_form("ie_break_even");
    ASSERT_TRUE(form);
    auto target_profit = std::ranges::find(form->inputs, "target_profit", &FormInput::name);
    // The iterator is dereferenced next, so a missing input has to stop the test here.
    ASSERT_NE(target_profit, form->inputs.end());
    EXPECT_FALSE(target_profit->required);
    EXPECT_EQ(value_hint(*target_profit), "leave empty for the default");
    for (const FormInput& in : form->inputs) {
        if (in.required) {
            EXPECT_EQ(value_hint(in), "") << in.name;
        }
    }
}

TEST(FormTexts, ShownInputsAndTheFindPreview) {
    ComputeForm form = form_of({input("x", "1"), input("y", "1"), input("z", "1")}, true, "x");
    form.inputs[0].meaning = "distance";
    // The result holds positions in form.inputs. The target x sits at position 0 and is left out,
    // because it is the quantity to find and not one to fill in.
    EXPECT_EQ(shown_inputs(form), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(target_preview(form), "x \u2014 distance");
    form.target = "y";
    EXPECT_EQ(shown_inputs(form), (std::vector<std::size_t>{0, 2}));
    // No input is called w, so there is no meaning to append and the bare name is shown.
    form.target = "w";
    EXPECT_EQ(target_preview(form), "w");
    // Without a target nothing is held back: all three positions are listed and the preview is
    // empty.
    form.target.reset();
    EXPECT_EQ(shown_inputs(form), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(target_preview(form), "");
}

TEST(FormTexts, TheInstructionSaysWhereTheValuesCameFrom) {
    // Each origin of the values is paired with two wordings, one for procedures and one for
    // formulas. The formula wording also mentions the quantity to find.
    const struct {
        FormValues values_from;
        std::string_view procedure;
        std::string_view formula;
    } cases[] = {
        {FormValues::WorkedExample, "Fill in the inputs (prefilled with a worked example), then press Compute.",
         "Choose the quantity to find, fill in the others (any unit of the right kind), then press Compute."},
        {FormValues::QuestionGaveAll, "Check the values read from your question, then press Compute.",
         "Check the quantity to find and the values read from your question, then press Compute."},
        {FormValues::QuestionGaveSome, "Check the values read from your question, fill in the rest, then press Compute.",
         "Check the quantity to find and the values read from your question, fill in the others (any unit "
         "of the right kind), then press Compute."},
        {FormValues::QuestionGaveNone, "No values were read from your question: fill in the inputs, then press Compute.",
         "No values were read from your question: check the quantity to find, fill in the others (any unit of "
         "the right kind), then press Compute."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        EXPECT_EQ(form_instruction(false, c.values_from), c.procedure);
        EXPECT_EQ(form_instruction(true, c.values_from), c.formula);
    }
}

}  // namespace
}  // namespace korvel::desktop

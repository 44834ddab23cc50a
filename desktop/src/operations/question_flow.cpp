/*
 * Carries a typed question to a filled page. submit_question keeps either a reading or an unread
 * card and drops the other; apply_reading opens the page without computing, lets fill_from_reading
 * write the question's values into the form, and carries out the step it returns. The form's
 * target is left out of the filling and of the search for blanks, since it is what gets computed.
 * The reading stays in the app, so another of its hits can be applied later.
 */
#include "operations/question_flow.h"

#include <algorithm>

#include "operations/compute_workers.h"
#include "operations/open_capability.h"
#include "search/read_question.h"
#include "unicode/trim.h"

namespace korvel::desktop {

namespace {

bool names(const CapabilityHit& hit, std::string_view model_id, std::string_view key) {
    return hit.model_id == model_id && hit.key == key;
}

const ReadInput* read_input_named(const QuestionReading& reading, std::string_view name) {
    auto found = std::ranges::find(reading.inputs, name, &ReadInput::name);
    return found == reading.inputs.end() ? nullptr : &*found;
}

// An input with an empty unit or "1" keeps its unit when a value is filled in.
bool has_unit_of_its_own(const FormInput& input) {
    return !input.default_unit.empty() && input.default_unit != "1";
}

}  // namespace

void submit_question(DesktopApp& app) {
    std::string_view question = ko::unicode::trim_white_space(app.question_text);
    if (question.empty()) return;
    QuestionOutcome outcome = read_question(question);
    if (auto* unread = std::get_if<UnreadQuestion>(&outcome)) {
        app.last_reading.reset();
        app.unread_question = std::move(*unread);
        return;
    }
    app.unread_question.reset();
    app.last_reading = std::move(std::get<QuestionReading>(outcome));
    const CapabilityHit& hit = app.last_reading->hit;
    apply_reading(app, hit.model_id, hit.key);
}

ReadingStep fill_from_reading(ComputeForm& form, const QuestionReading& reading, bool same) {
    // Settled before anything else, because is_target below decides from form.target which input
    // is skipped.
    if (form.is_formula && reading.target &&
        std::ranges::any_of(form.inputs, [&](const FormInput& input) { return input.name == *reading.target; }))
        form.target = *reading.target;
    auto is_target = [&](const FormInput& input) { return form.target && input.name == *form.target; };

    // Counts the form's inputs that the reading names, not the reading's own entries, so values
    // this form has no place for do not matter.
    auto read_count = std::ranges::count_if(form.inputs, [&](const FormInput& input) {
        return !is_target(input) && read_input_named(reading, input.name) != nullptr;
    });
    // Has to return before the loop, which would clear the worked example's values.
    if (read_count == 0 && !same) return {.compute = true};

    for (FormInput& input : form.inputs) {
        if (is_target(input)) continue;
        if (const ReadInput* read = read_input_named(reading, input.name)) {
            input.value = read->value;
            if (has_unit_of_its_own(input)) input.unit = read->unit;
        } else {
            // An input the question did not give loses its example value, so that example and
            // question are not mixed. With inputs m and v and a reading of m alone, m is filled, v
            // is emptied and, if required, counts as blank.
            input.value.clear();
        }
    }
    auto blank = std::ranges::find_if(form.inputs, [&](const FormInput& input) {
        return input.required && !is_target(input) && ko::unicode::trim_white_space(input.value).empty();
    });
    bool has_blank = blank != form.inputs.end();
    // QuestionGaveAll means that no required input is blank; an optional one may still be empty.
    form.values_from = read_count == 0 ? FormValues::QuestionGaveNone
                       : has_blank     ? FormValues::QuestionGaveSome
                                       : FormValues::QuestionGaveAll;

    if (!same) {
        if (!has_blank) return {.compute = true};
        return {.focus = blank->name};
    }
    // On the reading's own page its verdict comes first: an answered reading computes even with a
    // blank, and its first need goes ahead of the first blank in form order.
    if (reading.answered) return {.compute = true};
    if (!reading.needs.empty()) return {.focus = reading.needs.front()};
    if (has_blank) return {.focus = blank->name};
    return {.clear_focus = true};
}

void apply_reading(DesktopApp& app, std::string_view model_id, std::string_view key) {
    if (!app.last_reading) {
        open_capability(app, model_id, key, true);
        return;
    }
    const QuestionReading& reading = *app.last_reading;
    bool same = names(reading.hit, model_id, key);
    std::string model(model_id);  // the arguments may point into the reading's hits
    std::string wanted(key);
    // Clears reading_key when it opens a page, hence the call stands before the loop that sets it;
    // computing waits until the form is filled.
    open_capability(app, model, wanted, false);
    // The key holds a constant model id; a model the window does not carry opens nothing.
    for (const CarriedModel& carried : CARRIED_MODELS)
        if (carried.model_id == model) app.reading_key = CapabilityRef{carried.model_id, wanted};
    CapabilityForm* page = open_page(app);
    if (page == nullptr) return;
    ReadingStep step = fill_from_reading(page->form, reading, same);
    if (step.compute)
        start_compute(app);
    else if (step.focus)
        app.focus_input = std::move(step.focus);
    else if (step.clear_focus)
        app.focus_input.reset();
}

std::vector<CapabilityHit> other_readings(const QuestionReading& reading, std::string_view model_id,
                                          std::string_view key) {
    std::vector<CapabilityHit> others;
    if (!names(reading.hit, model_id, key)) others.push_back(reading.hit);
    for (const CapabilityHit& hit : reading.alternatives)
        if (!names(hit, model_id, key)) others.push_back(hit);
    return others;
}

bool reading_summary_shown(const DesktopApp& app) {
    const CapabilityForm* page = open_page(app);
    if (page == nullptr || !app.last_reading || !app.reading_key) return false;
    std::string_view model_id = page->model != nullptr ? page->model->model_id : std::string_view();
    // The page must be the one a reading was applied to; the test below also asks that the reading
    // kept now, perhaps a newer one, lists it.
    if (app.reading_key->model_id != model_id || app.reading_key->key != page->key) return false;
    const QuestionReading& reading = *app.last_reading;
    return names(reading.hit, model_id, page->key) ||
           std::ranges::any_of(reading.alternatives,
                               [&](const CapabilityHit& hit) { return names(hit, model_id, page->key); });
}

}  // namespace korvel::desktop

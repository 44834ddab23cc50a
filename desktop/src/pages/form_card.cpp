/*
 * Draws the form from top to bottom and edits it in place, in immediate mode: a widget writes the
 * new value into the ComputeForm in the same frame. The Find combo comes first because its choice
 * decides which inputs the grid shows. The grid is cut into rows of positions in form.inputs, and
 * each cell draws a label and then an editor, a combo or a text field, with a unit field where the
 * input has a default unit. Enter in a field and the compute row report through the same
 * PageRequests, so nothing is computed while the form is being drawn.
 */
#include "pages/form_card.h"

#include <algorithm>

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include "fonts/window_fonts.h"
#include "operations/frame_keys.h"
#include "pages/outcome_card.h"
#include "pages/page_layout.h"
#include "pages/page_texts.h"
#include "pages/page_widgets.h"
#include "pages/space_wrap.h"

namespace korvel::desktop {

namespace {

constexpr float TITLE_SIZE = 17.0F;
const ImVec2 FIELD_PADDING(6.0F, 4.0F);

// Matched by name; a form without a target has no match, so all its inputs stay visible.
bool is_target(const ComputeForm& form, const FormInput& input) {
    return form.target && input.name == *form.target;
}

// Enter was pressed in the frame the field gave up the keyboard: a request to
// compute. Tabbing out leaves the field without Enter.
bool left_with_enter() {
    // Asks about the item submitted last, so the call has to follow its field before another
    // widget is drawn.
    return ImGui::IsItemDeactivated() && frame_keys().enter > 0;
}

bool text_field(const char* id, std::string& text, std::string_view hint, float width, bool take_focus,
                const WidgetOutlines& outlines) {
    ScopedFont mono(FontFamily::Monospace, MONO_SIZE);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, FIELD_PADDING);
    // Gives the keyboard to the next widget submitted, so it has to stand before the input field.
    if (take_focus) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(width);
    // The toolkit wants a zero-terminated string, which a string_view does not promise.
    std::string hint_text(hint);
    ImGui::InputTextWithHint(id, hint_text.c_str(), &text);
    ImGui::PopStyleVar();
    outline_field(outlines);
    return left_with_enter();
}

void draw_target_combo(ComputeForm& form, const WidgetOutlines& outlines) {
    styled_text("Find", FontFamily::Bold, BODY_SIZE);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(find_combo_width(available_width()));
    std::string preview = target_preview(form);
    std::string id = "##find-" + form.key;
    const bool open = ImGui::BeginCombo(id.c_str(), preview.c_str());
    // EndCombo may be called only after BeginCombo returned true, so a closed list leaves here.
    if (!open) {
        outline_field(outlines);
        return;
    }
    for (std::size_t i = 0; i < form.inputs.size(); ++i) {
        const FormInput& input = form.inputs[i];
        ImGui::PushID(static_cast<int>(i));
        bool selected = is_target(form, input);
        if (ImGui::Selectable(target_entry(input).c_str(), selected) && !selected) form.target = input.name;
        ImGui::PopID();
    }
    ImGui::EndCombo();
    outline_field(outlines, true);
}

void draw_choice_combo(FormInput& input, std::size_t index, float width, const WidgetOutlines& outlines) {
    std::string id = fmt::format("##choice-{}-{}", index, input.name);
    ImGui::SetNextItemWidth(width);
    // A copy, because choice_preview may return a view into input.value, which a click in the list
    // below changes.
    std::string preview(choice_preview(input));
    const bool open = ImGui::BeginCombo(id.c_str(), preview.c_str());
    if (!open) {
        outline_field(outlines);
        return;
    }
    // An empty value stands for the default, so this entry clears the value and shows as selected
    // while it is empty. A required input gets no such entry.
    if (!input.required) {
        std::string entry(DEFAULT_ENTRY);
        if (ImGui::Selectable(entry.c_str(), input.value.empty()) && !input.value.empty()) input.value.clear();
    }
    const std::vector<std::string> choices =
        input.input_type == "boolean" ? std::vector<std::string>{"true", "false"} : input.choices;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        bool selected = input.value == choices[i];
        if (ImGui::Selectable(choices[i].c_str(), selected) && !selected) input.value = choices[i];
        ImGui::PopID();
    }
    ImGui::EndCombo();
    outline_field(outlines, true);
}

// Name and meaning on one line while they fit the column, the meaning below otherwise.
void draw_input_label(const FormInput& input, Rgba muted, Rgba accent, float column_width) {
    const float left = ImGui::GetCursorPosX();
    float name_width = 0.0F;
    {
        ScopedFont mono(FontFamily::Monospace, MONO_SIZE);
        ImGui::PushStyleColor(ImGuiCol_Text, to_float4(accent));
        ImGui::TextUnformatted(input.name.c_str());
        ImGui::PopStyleColor();
        name_width = ImGui::GetItemRectSize().x;
    }
    // Chosen before the meaning is measured, since CalcTextSize uses the current font.
    ScopedFont small(FontFamily::Proportional, SMALL_SIZE);
    std::string meaning = input_meaning_text(input.meaning, input.required);
    float spacing = ImGui::GetStyle().ItemSpacing.x;
    // A name of 60, spacing of 8 and a meaning of 200 make 268, which fits a column of 300 and
    // stays on the line. In a column of 250 the meaning starts below and wraps at the column's
    // edge.
    if (name_width + spacing + ImGui::CalcTextSize(meaning.c_str()).x <= column_width) ImGui::SameLine();
    ImGui::PushTextWrapPos(left + column_width);
    ImGui::PushStyleColor(ImGuiCol_Text, to_float4(muted));
    text_at_spaces(meaning);
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
}

void draw_input_editor(FormInput& input, std::size_t index, const std::optional<std::string>& focus_name,
                       bool& compute_requested, float column_width, const WidgetOutlines& outlines) {
    // Measured from the default unit, not the typed one, so the fields keep their widths while the
    // user edits. Zero room means no unit field.
    const float unit = unit_room(input.default_unit.c_str());
    const float width = value_field_width(column_width, unit);
    // "##value" and "##unit" are the same for each input; the position pushed here tells their
    // fields apart.
    ImGui::PushID(static_cast<int>(index));
    if (input.input_type == "choice" || input.input_type == "boolean") {
        draw_choice_combo(input, index, width, outlines);
    } else {
        // Only text fields take the focus: a request that names a choice or boolean input has no
        // effect here.
        bool focus = focus_name && *focus_name == input.name;
        // The flag is only ever raised, so a later field can't undo an Enter seen in an earlier
        // one.
        if (text_field("##value", input.value, value_hint(input), width, focus, outlines))
            compute_requested = true;
    }
    if (unit > 0.0F) {
        ImGui::SameLine();
        if (text_field("##unit", input.unit, {}, unit - 12.0F, false, outlines)) compute_requested = true;
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("Unit (any unit of the same kind, e.g. %s)", input.default_unit.c_str());
    }
    ImGui::PopID();
}

void draw_input_grid_row(int columns, std::span<const std::size_t> positions, ComputeForm& form,
                         const Palette& palette, const std::optional<std::string>& focus_name,
                         bool& compute_requested, const WidgetOutlines& outlines) {
    column_row(columns, positions.size(), [&](std::size_t j, float width) {
        // `j` is the cell in this row and positions[j] the place in form.inputs. The latter also
        // serves as the widget id, so an input keeps its id when a new target shifts the cells.
        FormInput& input = form.inputs[positions[j]];
        draw_input_label(input, palette.muted, palette.accent, width);
        draw_input_editor(input, positions[j], focus_name, compute_requested, width, outlines);
    });
}

}  // namespace

// With inputs F, m, a and the target m the result is 0, 2: positions in form.inputs, not a fresh
// count.
std::vector<std::size_t> shown_inputs(const ComputeForm& form) {
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < form.inputs.size(); ++i)
        if (!is_target(form, form.inputs[i])) shown.push_back(i);
    return shown;
}

std::string_view form_instruction(bool is_formula, FormValues values_from) {
    switch (values_from) {
        case FormValues::QuestionGaveAll:
            return is_formula ? "Check the quantity to find and the values read from your question, then press "
                                "Compute."
                              : "Check the values read from your question, then press Compute.";
        case FormValues::QuestionGaveSome:
            return is_formula ? "Check the quantity to find and the values read from your question, fill in the "
                                "others (any unit of the right kind), then press Compute."
                              : "Check the values read from your question, fill in the rest, then press Compute.";
        case FormValues::QuestionGaveNone:
            return is_formula ? "No values were read from your question: check the quantity to find, fill in the "
                                "others (any unit of the right kind), then press Compute."
                              : "No values were read from your question: fill in the inputs, then press Compute.";
        // Leaves the switch for the general instruction below it.
        case FormValues::WorkedExample:
            break;
    }
    return is_formula
               ? "Choose the quantity to find, fill in the others (any unit of the right kind), then press Compute."
               : "Fill in the inputs (prefilled with a worked example), then press Compute.";
}

std::string_view value_hint(const FormInput& input) {
    // The type is tested before `required`, so an optional vector or matrix shows its example and
    // not the note about the default.
    if (input.input_type == "vector") return "e.g. 1, 2, 3";
    if (input.input_type == "matrix") return "e.g. [[1, 2], [3, 4]]";
    return input.required ? std::string_view() : "leave empty for the default";
}

// The view may point into input.value and is good only until that string changes.
std::string_view choice_preview(const FormInput& input) {
    if (!input.value.empty()) return input.value;
    return input.required ? CHOOSE_ENTRY : DEFAULT_ENTRY;
}

// Same entries in the same order as draw_choice_combo offers them; a change to one list needs the
// same change in the other.
std::vector<std::string> choice_entries(const FormInput& input) {
    std::vector<std::string> entries;
    if (!input.required) entries.emplace_back(DEFAULT_ENTRY);
    if (input.input_type == "boolean") {
        entries.emplace_back("true");
        entries.emplace_back("false");
    } else {
        entries.insert(entries.end(), input.choices.begin(), input.choices.end());
    }
    return entries;
}

std::string target_entry(const FormInput& input) {
    return fmt::format("{} \u2014 {}", input.name, input.meaning);
}

// Empty without a target. A target that matches no input is shown by its bare name.
std::string target_preview(const ComputeForm& form) {
    if (!form.target) return {};
    for (const FormInput& input : form.inputs)
        if (input.name == *form.target) return target_entry(input);
    return *form.target;
}

void draw_form_card(CapabilityForm& page, const Palette& palette, bool dark,
                    const std::optional<std::string>& focus_name, PageRequests& requests) {
    ComputeForm& form = page.form;
    styled_text("Compute", FontFamily::Bold, TITLE_SIZE);
    styled_text(form_instruction(form.is_formula, form.values_from), FontFamily::Proportional, SMALL_SIZE, palette.muted);
    gap(6.0F);
    if (form.is_formula) {
        draw_target_combo(form, widget_outlines(dark));
        gap(4.0F);
    }
    // Taken after the Find combo, so a newly picked target leaves the grid in this same frame. The
    // span below looks into this vector, which must stay alive and unchanged through the loop.
    const std::vector<std::size_t> shown = shown_inputs(form);
    const int columns = form_grid_columns(available_width());
    std::span<const std::size_t> positions(shown);
    // Five inputs in two columns give rows from 0, 2 and 4 with 2, 2 and 1 cells. The step relies
    // on at least one column; with none the loop would not end.
    for (std::size_t first = 0; first < positions.size(); first += columns) {
        std::size_t count = std::min<std::size_t>(columns, positions.size() - first);
        draw_input_grid_row(columns, positions.subspan(first, count), form, palette, focus_name, requests.compute,
                            widget_outlines(dark));
        gap(4.0F);
    }
    gap(6.0F);
    draw_compute_row(page.busy, requests.compute, requests.reset, palette.muted);
}

}  // namespace korvel::desktop

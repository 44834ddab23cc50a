#include "search/read_question.h"

#include <algorithm>
#include <cmath>
#include <expected>
#include <string>
#include <utility>

#include "ask/ask_question.h"
#include "data/carried_models.h"
#include "json/reader.h"
#include "search/read_value.h"
#include "unicode/trim.h"

namespace korvel::desktop {

namespace {

inline constexpr std::string_view READ_MODEL = "industrial_engineering";
// How deep the reading's own score is looked for among the search's hits.
inline constexpr std::size_t SCORE_SEARCH_LIMIT = 20;
// The most other readings, or closest capabilities, the window shows.
inline constexpr std::size_t MAX_SHOWN_HITS = 6;
inline constexpr std::string_view AMBIGUOUS = "AMBIGUOUS";
inline constexpr std::string_view INVALID_INPUT = "INVALID_INPUT";

// The reader's answer is read leniently: a missing key, or one of another JSON
// type, reads as absent.
const ko::json::Value* member(const ko::json::Value* object, std::string_view key) {
    const ko::json::Object* members = object != nullptr ? object->as_object() : nullptr;
    return members != nullptr ? members->find(key) : nullptr;
}

const std::string* text_member(const ko::json::Value* object, std::string_view key) {
    const ko::json::Value* value = member(object, key);
    return value != nullptr ? value->as_string() : nullptr;
}

std::string_view text_or_empty(const ko::json::Value* object, std::string_view key) {
    const std::string* text = text_member(object, key);
    return text != nullptr ? std::string_view(*text) : std::string_view();
}

const ko::json::Array* array_member(const ko::json::Value* object, std::string_view key) {
    const ko::json::Value* value = member(object, key);
    return value != nullptr ? value->as_array() : nullptr;
}

const ko::json::Object* object_member(const ko::json::Value* object, std::string_view key) {
    const ko::json::Value* value = member(object, key);
    return value != nullptr ? value->as_object() : nullptr;
}

// The read capability's score among the search's hits for the same question;
// 0 when it is not among them or the search's text cannot be read.
float reading_score(std::string_view question, std::string_view key,
                    const CapabilitySearch& search) {
    std::expected<ko::json::Value, std::string> hits =
        ko::json::parse(search(question, SCORE_SEARCH_LIMIT));
    const ko::json::Array* items = hits ? hits->as_array() : nullptr;
    if (items == nullptr) return 0.0F;
    for (const ko::json::Value& item : *items) {
        const std::string* hit_key = text_member(&item, "key");
        if (hit_key == nullptr || *hit_key != key) continue;
        const ko::json::Value* score = member(&item, "score");
        const ko::json::Number* number = score != nullptr ? score->as_number() : nullptr;
        const double value = number != nullptr ? number->to_double() : 0.0;
        return std::isfinite(value) ? static_cast<float>(value) : 0.0F;
    }
    return 0.0F;
}

// The reader's "alternatives" that name a capability, as hits without a score,
// in its order.
std::vector<CapabilityHit> alternative_hits(const ko::json::Value& answer) {
    std::vector<CapabilityHit> hits;
    const ko::json::Array* alternatives = array_member(&answer, "alternatives");
    if (alternatives == nullptr) return hits;
    for (const ko::json::Value& alternative : *alternatives) {
        const std::string* key = text_member(&alternative, "capability");
        if (key == nullptr) continue;
        hits.push_back(
            make_capability_hit(READ_MODEL, *key, text_or_empty(&alternative, "name"), 0.0F, {}));
    }
    return hits;
}

bool same_capability(const CapabilityHit& a, const CapabilityHit& b) {
    return a.model_id == b.model_id && a.key == b.key;
}

// The other readings: without the capability read and without repeats.
std::vector<CapabilityHit> other_readings(std::vector<CapabilityHit> offered,
                                          const CapabilityHit& read) {
    std::vector<CapabilityHit> others;
    for (CapabilityHit& hit : offered) {
        const bool repeated = std::ranges::any_of(
            others, [&](const CapabilityHit& kept) { return same_capability(kept, hit); });
        if (same_capability(hit, read) || repeated) continue;
        others.push_back(std::move(hit));
    }
    if (others.size() > MAX_SHOWN_HITS) others.resize(MAX_SHOWN_HITS);
    return others;
}

// The values read, from the request the reader built, else from its own
// "inputs"; every member in order.
std::vector<ReadInput> read_inputs(const ko::json::Value& answer) {
    const ko::json::Object* values = object_member(member(&answer, "request"), "inputs");
    if (values == nullptr) values = object_member(&answer, "inputs");
    std::vector<ReadInput> inputs;
    if (values == nullptr) return inputs;
    for (const ko::json::Member& value : *values) {
        ValueText text = read_value_text(value.value);
        inputs.push_back(
            {.name = value.key, .value = std::move(text.value), .unit = std::move(text.unit)});
    }
    return inputs;
}

std::vector<std::string> texts_of(const ko::json::Array* items) {
    std::vector<std::string> texts;
    if (items == nullptr) return texts;
    for (const ko::json::Value& item : *items)
        if (const std::string* text = item.as_string()) texts.push_back(*text);
    return texts;
}

QuestionReading reading_of(std::string_view question, const std::string& key,
                           const ko::json::Value& answer, const CapabilitySearch& search) {
    QuestionReading reading;
    reading.hit = make_capability_hit(READ_MODEL, key, text_or_empty(&answer, "name"),
                                      reading_score(question, key, search), {});
    reading.inputs = read_inputs(answer);
    if (const std::string* target = text_member(member(&answer, "request"), "target"))
        reading.target = *target;
    reading.alternatives = other_readings(alternative_hits(answer), reading.hit);
    reading.outcome = text_or_empty(&answer, "outcome");
    const ko::json::Value* computed = member(&answer, "answer");
    reading.answered = reading.outcome != AMBIGUOUS && computed != nullptr && !computed->is_null();
    reading.message = text_or_empty(&answer, "message");
    reading.needs = texts_of(array_member(&answer, "needs"));
    return reading;
}

// A question the reader refused before reading it (too long): it has no
// reading, not even of a documented question, and an invalid-input outcome.
bool refused_whole(const ko::json::Value& answer) {
    return text_or_empty(&answer, "outcome") == INVALID_INPUT &&
           text_member(&answer, "reading") == nullptr;
}

// Only an ambiguous question and one refused as a whole keep the reader's
// own words: they say which readings compete, or that the question must be
// shorter, which the user can act on.
UnreadQuestion card_of(std::string_view question, const ko::json::Value& answer,
                       const CapabilitySearch& search) {
    UnreadQuestion card;
    card.closest = alternative_hits(answer);
    const std::string_view message = text_or_empty(&answer, "message");
    const bool own_words =
        !message.empty() && (text_or_empty(&answer, "outcome") == AMBIGUOUS || refused_whole(answer));
    card.message = own_words ? message : UNREAD_QUESTION_MESSAGE;
    if (card.closest.empty()) card.closest = search_model_with(question, MAX_SHOWN_HITS, search);
    if (card.closest.size() > MAX_SHOWN_HITS) card.closest.resize(MAX_SHOWN_HITS);
    return card;
}

ko::json::Value engine_reader(std::string_view question) {
    const CarriedModel* model = find_carried_model(READ_MODEL);
    return ko::ask::ask_question(model->engine_pack(), question);
}

}  // namespace

QuestionOutcome read_question_with(std::string_view question, const QuestionReader& reader,
                                   const CapabilitySearch& search) {
    const std::string_view asked = ko::unicode::trim_white_space(question);
    if (asked.empty())
        return UnreadQuestion{.message = std::string(BLANK_QUESTION_MESSAGE), .closest = {}};
    const ko::json::Value answer = reader(asked);
    if (const std::string* key = text_member(&answer, "capability"))
        return reading_of(asked, *key, answer, search);
    return card_of(asked, answer, search);
}

QuestionOutcome read_question(std::string_view question) {
    return read_question_with(question, engine_reader, engine_search);
}

}  // namespace korvel::desktop

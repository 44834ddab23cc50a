/*
 * Turns the bundled JSON list of models into typed records and hands out one shared, constant
 * copy. Reading goes top down, from model to topic to capability row, with one error string passed
 * by reference through the nested readers, so a fault at any depth surfaces in the top loop, which
 * then rejects the whole document. The accessor triggers the load under a once flag and afterwards
 * only dereferences the pointer that the load has set.
 */
#include "data/model_index.h"

#include <algorithm>
#include <mutex>

#include "data/bundled_documents.h"
#include "data/carried_models.h"
#include "data/record_reader.h"
#include "json/reader.h"
#include "lib/fatal_stop.h"

namespace korvel::desktop {

namespace {

using ko::json::Value;

// The elements of a required array member.
const ko::json::Array& required_array(RecordReader& record, std::string_view key) {
    // The result is returned by reference, so the fallback must outlive the call. With it, a
    // missing or mistyped member makes the caller loop zero times while the error waits in the
    // shared string.
    static const ko::json::Array none;
    const Value* found = record.member(key, true);
    if (found == nullptr) return none;
    if (const ko::json::Array* items = found->as_array()) return *items;
    record.fail(key, "invalid type: expected a sequence");
    return none;
}

IndexCap read_cap_row(RecordReader& topic, const Value& value) {
    const ko::json::Array* row = value.as_array();
    // The size test comes before the element accesses, which keeps indices 0 to 2 in range; a row
    // of two texts, or one whose third item is a number, falls through to the error.
    if (row != nullptr && row->size() == 3 &&
        std::ranges::all_of(*row, [](const Value& item) { return item.as_string() != nullptr; }))
        return {*(*row)[0].as_string(), *(*row)[1].as_string(), *(*row)[2].as_string()};
    topic.fail("caps", "invalid value: expected a [key, name, kind] row of three texts");
    return {};
}

IndexTopic read_topic(const Value& value, std::string& error) {
    RecordReader record(value, "struct IndexTopic", error);
    IndexTopic topic;
    topic.name = record.text("name", true);
    for (const Value& row : required_array(record, "caps")) topic.caps.push_back(read_cap_row(record, row));
    return topic;
}

// After a fault this still returns a partly filled model, so the caller has to test `error` before
// using it.
IndexModel read_model(const Value& value, std::string& error) {
    RecordReader record(value, "struct IndexModel", error);
    IndexModel model;
    model.id = record.text("id", true);
    model.display = record.text("display", true);
    model.field = record.text("field", true);
    model.summary = record.text("summary", true);
    model.version = record.text("version", true);
    for (const Value& topic : required_array(record, "topics")) model.topics.push_back(read_topic(topic, error));
    return model;
}

// The pointer is written only inside call_once, which makes the write visible to each thread that
// returns from it; model_index() can therefore read it without a lock.
std::once_flag MODEL_INDEX_ONCE;
const ModelIndex* MODEL_INDEX = nullptr;

void load_model_index() {
    std::vector<std::string_view> carried;
    for (const CarriedModel& model : CARRIED_MODELS) carried.push_back(model.model_id);
    std::expected<ModelIndex, std::string> read = read_model_index(model_index_text(), carried);
    // Thrown out of call_once, the cell stays empty and the next caller reads again.
    if (!read) throw ie::FatalStop(std::string(MODEL_INDEX_STOP) + ": " + read.error());
    // Never freed: detached workers may still read it while the process ends.
    MODEL_INDEX = new ModelIndex(std::move(*read));
}

}  // namespace

std::expected<ModelIndex, std::string> read_model_index(std::string_view text,
                                                        const std::vector<std::string_view>& carried) {
    std::expected<Value, std::string> document = ko::json::parse(text);
    if (!document) return std::unexpected(document.error());
    const ko::json::Array* models = document->as_array();
    if (models == nullptr) return std::unexpected("invalid type: expected a sequence of struct IndexModel");
    std::string error;
    ModelIndex index;
    for (const Value& entry : *models) {
        IndexModel model = read_model(entry, error);
        // Tested before the filter below, so a fault in a model that is not carried also rejects
        // the document.
        if (!error.empty()) return std::unexpected(error);
        // Ids are compared only with `carried`, not with the entries already kept: two entries
        // with the same carried id both stay.
        if (std::ranges::find(carried, model.id) != carried.end()) index.push_back(std::move(model));
    }
    return index;
}

const ModelIndex& model_index() {
    std::call_once(MODEL_INDEX_ONCE, load_model_index);
    return *MODEL_INDEX;
}

}  // namespace korvel::desktop

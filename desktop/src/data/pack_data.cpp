/*
 * Reads a model's JSON display data into a PackData and caches one result per carried model. The
 * readers nest as the records do and share one error string: after the first fault, member lookups
 * yield nothing, the remaining fields take defaults, and read_pack_data tests the string once
 * before it releases the result. Lookups by model id go through an array of cells parallel to the
 * table of carried models, each cell filled under its own once flag.
 */
#include "data/pack_data.h"

#include <array>
#include <mutex>

#include "data/carried_models.h"
#include "data/record_reader.h"
#include "json/reader.h"

namespace korvel::desktop {

namespace {

using ko::json::Value;

// Each member of a map object in order, so a repeated key keeps the later entry.
template <class Entry, class Read>
ko::pack::TextMap<Entry> read_map(RecordReader& owner, std::string_view key, const Value* map, Read read) {
    ko::pack::TextMap<Entry> entries;
    if (map == nullptr) return entries;
    const ko::json::Object* members = map->as_object();
    if (members == nullptr) {
        owner.fail(key, "invalid type: expected a map");
        return entries;
    }
    // `read` also runs for an entry that a later repeat of its key replaces, so a fault in the
    // replaced entry still fails the document.
    for (const ko::json::Member& member : *members) entries.insert_or_assign(member.key, read(member.value));
    return entries;
}

// The elements of an array member; empty when absent.
const ko::json::Array* array_member(RecordReader& record, std::string_view key) {
    // Static because callers get a pointer to it and iterate after this function has returned. A
    // member written as null is present, so it takes the error path below and does not count as an
    // empty list.
    static const ko::json::Array none;
    const Value* found = record.member(key);
    if (found == nullptr) return &none;
    if (const ko::json::Array* items = found->as_array()) return items;
    record.fail(key, "invalid type: expected a sequence");
    return &none;
}

std::vector<EqPiece> read_eq(RecordReader& record) {
    std::vector<EqPiece> pieces;
    for (const Value& item : *array_member(record, "eq")) {
        const ko::json::Array* pair = item.as_array();
        // Each step gives null or none when the one before it failed, so the second element is
        // read only from a pair whose first is a text. For example, a text with 2 becomes a piece
        // of style 2, while a text with 256 or a lone text leaves `style` empty and is an error.
        const std::string* text = pair != nullptr && pair->size() == 2 ? (*pair)[0].as_string() : nullptr;
        std::optional<std::uint8_t> style = text != nullptr ? small_unsigned((*pair)[1]) : std::nullopt;
        if (!style) {
            record.fail("eq", "invalid value: expected a [text, style 0..255] pair");
            return {};
        }
        pieces.push_back({*text, *style});
    }
    return pieces;
}

std::pair<std::string, std::string> read_example_value(RecordReader& record, const Value& value) {
    const ko::json::Array* pair = value.as_array();
    if (pair != nullptr && pair->size() == 2 && (*pair)[0].as_string() && (*pair)[1].as_string())
        return {*(*pair)[0].as_string(), *(*pair)[1].as_string()};
    record.fail("example", "invalid value: expected a [value, unit] pair of texts");
    return {};
}

// Folds a JSON null into none, so code that uses a tree has one absent case to test instead of
// two.
std::optional<Value> optional_tree(const Value& value) {
    if (value.is_null()) return std::nullopt;
    return value;
}

Output read_output(const Value& value, std::string& error) {
    RecordReader record(value, "struct Output", error);
    Output output;
    output.symbol = record.text("symbol");
    output.meaning = record.text("meaning");
    output.unit = record.text("unit");
    return output;
}

Explain read_explain(const Value& value, std::string& error) {
    RecordReader record(value, "struct Explain", error);
    Explain explain;
    explain.short_text = record.optional_text("short");
    explain.standard = record.optional_text("standard");
    return explain;
}

CapData read_cap_data(const Value& value, std::string& error) {
    RecordReader record(value, "struct CapData", error);
    CapData cap;
    cap.name = record.text("name", true);
    cap.kind = record.text("kind");
    cap.purpose = record.text("purpose");
    cap.eq = read_eq(record);
    // Copied as raw JSON values; the shape of a single condition is not checked here.
    cap.conditions = *array_member(record, "conditions");
    for (const Value& item : *array_member(record, "outputs")) cap.outputs.push_back(read_output(item, error));
    cap.question = record.text("question");
    if (const Value* math = record.member("math")) cap.math = optional_tree(*math);
    // A null entry is pushed as none, not skipped, because entries are matched to conditions by
    // position: a null followed by a tree must give {none, tree}, or the tree would move to
    // condition 0.
    for (const Value& item : *array_member(record, "cond_math")) cap.cond_math.push_back(optional_tree(item));
    cap.example = read_map<std::pair<std::string, std::string>>(
        record, "example", record.member("example"),
        [&](const Value& pair) { return read_example_value(record, pair); });
    cap.target = record.optional_text("target");
    return cap;
}

// The display data of CARRIED_MODELS entry i, read on first use.
struct PackDataCell {
    // `data` is written only while this flag's call runs, and read only after passing through it.
    std::once_flag once;
    const PackData* data = nullptr;
};

// A once_flag can be neither copied nor moved, so the cells sit in an array of fixed size. Cell i
// belongs to entry i of CARRIED_MODELS.
std::array<PackDataCell, CARRIED_MODELS.size()> PACK_DATA_CELLS;

const PackData* load_pack_data(std::size_t i) {
    // The error text is dropped here. As this returns normally, the once flag counts the load as
    // done, and an empty PackData stays for the rest of the process with no second attempt.
    std::expected<PackData, std::string> read = read_pack_data(CARRIED_MODELS[i].display_data());
    // Never freed: detached workers may still read it while the process ends.
    return new PackData(read ? std::move(*read) : PackData{});
}

}  // namespace

std::expected<PackData, std::string> read_pack_data(std::string_view text) {
    std::expected<Value, std::string> document = ko::json::parse(text);
    if (!document) return std::unexpected(document.error());
    std::string error;
    // The reader keeps references into `document` and to `error`, so both are declared before it
    // and must outlive it.
    RecordReader record(*document, "struct PackData", error);
    PackData pack;
    pack.id = record.text("id", true);
    pack.dist = record.text("dist");
    pack.display = record.text("display", true);
    pack.version = record.text("version");
    pack.caps = read_map<CapData>(record, "caps", record.member("caps", true),
                                  [&](const Value& cap) { return read_cap_data(cap, error); });
    pack.explain = read_map<Explain>(record, "explain", record.member("explain"),
                                     [&](const Value& entry) { return read_explain(entry, error); });
    // One test covers the nested readers too, since they all wrote to this string; nothing read
    // before it may be used earlier.
    if (!error.empty()) return std::unexpected(error);
    return pack;
}

const PackData* pack_data(std::string_view model_id) {
    const CarriedModel* model = find_carried_model(model_id);
    if (model == nullptr) return nullptr;
    // The found entry is an element of CARRIED_MODELS, so the pointer difference is its index: the
    // third entry gives 2, hence cell 2.
    auto position = static_cast<std::size_t>(model - CARRIED_MODELS.data());
    PackDataCell& cell = PACK_DATA_CELLS[position];
    // Threads asking for the same model wait for the one that loads it, while other models have
    // their own flags and do not wait.
    std::call_once(cell.once, [&] { cell.data = load_pack_data(position); });
    return cell.data;
}

}  // namespace korvel::desktop

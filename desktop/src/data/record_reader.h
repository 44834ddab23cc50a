// Strict reading of a JSON object into one record of the desktop's documents.
//
// Both documents are read key by key into fixed records: a key the record does
// not have is skipped, a key written twice in one record, a required key that
// is absent or a value of the wrong JSON type is an error whose text names the
// record ("struct CapData"). The first error ends the reading; after it every
// field reads as its default, so a reader writes its fields one after another
// and asks `failed()` once at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/value.h"

namespace korvel::desktop {

class RecordReader {
  public:
    // Reads `value` as the record named `record` ("struct CapData"); the first
    // error of this and every other reader sharing `error` is kept there.
    RecordReader(const ko::json::Value& value, std::string_view record, std::string& error);

    // The member under `key`; nullptr when absent (an error when `required`).
    [[nodiscard]] const ko::json::Value* member(std::string_view key, bool required = false);
    // A text member; empty when absent.
    [[nodiscard]] std::string text(std::string_view key, bool required = false);
    // A text member that may be null; none when absent or null.
    [[nodiscard]] std::optional<std::string> optional_text(std::string_view key);

    [[nodiscard]] bool failed() const { return !error_.empty(); }
    // Records a fault of this record's member `key`, unless an earlier one is kept.
    void fail(std::string_view key, std::string_view what);

  private:
    const ko::json::Object* object_ = nullptr;
    std::string_view record_;
    std::string& error_;
};

// The value of an integer JSON number in 0..255 (the written text "3", never
// "3.0" or "1e0"); none otherwise.
[[nodiscard]] std::optional<std::uint8_t> small_unsigned(const ko::json::Value& value);

}  // namespace korvel::desktop

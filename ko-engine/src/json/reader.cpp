#include "json/reader.h"

#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>

#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace ko::json {

namespace {

// Iterative: RapidJSON keeps its own heap stack, so deep nesting cannot exhaust
// ours. Validate encoding: strings must be UTF-8. Numbers as strings: the
// handler receives each number's text instead of a converted value (so no
// full-precision flag is needed: nothing is converted).
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag |
                                 rapidjson::kParseValidateEncodingFlag |
                                 rapidjson::kParseNumbersAsStringsFlag;

constexpr std::size_t kNoPlaceholder = std::numeric_limits<std::size_t>::max();

std::string at_offset(std::string_view what, std::size_t offset) {
    std::string text(what);
    text += " at offset ";
    text += std::to_string(offset);
    return text;
}

// A byte range [begin, end) of the input text.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

bool is_number_char(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// RapidJSON 1.1.0 refuses numbers beyond the double range ("1e400", integers
// of 309 digits or more) even when it hands numbers over as text. For a text
// that met this, the second pass shows RapidJSON a placeholder "0" padded with
// spaces in place of every well-formed number outside strings, and the handler
// takes the real text from the input. The spans are found by skipping strings
// (with their escapes) and taking maximal runs of number characters; a run that
// is not a JSON number is left for RapidJSON to report.
std::vector<Span> number_spans(std::string_view text) {
    std::vector<Span> spans;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            ++i;
            while (i < text.size() && text[i] != '"')
                i += text[i] == '\\' ? 2 : 1;
            ++i;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            while (end < text.size() && is_number_char(text[end]))
                ++end;
            if (is_number_text(text.substr(i, end - i))) spans.push_back({i, end});
            i = end;
        } else {
            ++i;
        }
    }
    return spans;
}

// RapidJSON input stream over the text, showing each placeholder span as "0"
// followed by spaces. Offsets are those of the real text: spans keep lengths.
class TextStream {
  public:
    using Ch = char;

    TextStream(std::string_view text, const std::vector<Span>& placeholders)
        : text_(text), placeholders_(placeholders) {
        enter_placeholder(0);
    }

    Ch Peek() const {
        if (pos_ >= text_.size()) return '\0';
        if (pos_ >= placeholder_begin_) return pos_ == placeholder_begin_ ? '0' : ' ';
        return text_[pos_];
    }

    Ch Take() {
        const Ch c = Peek();
        if (pos_ < text_.size()) {
            ++pos_;
            if (pos_ >= placeholder_end_) enter_placeholder(next_placeholder_ + 1);
        }
        return c;
    }

    std::size_t Tell() const { return pos_; }

    // Output side of the stream concept; used only by in-place parsing.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

  private:
    void enter_placeholder(std::size_t index) {
        next_placeholder_ = index;
        placeholder_begin_ =
            index < placeholders_.size() ? placeholders_[index].begin : kNoPlaceholder;
        placeholder_end_ = index < placeholders_.size() ? placeholders_[index].end : kNoPlaceholder;
    }

    std::string_view text_;
    const std::vector<Span>& placeholders_;
    std::size_t pos_ = 0;
    std::size_t next_placeholder_ = 0;
    std::size_t placeholder_begin_ = kNoPlaceholder;
    std::size_t placeholder_end_ = kNoPlaceholder;
};

// A \u escape of a low surrogate with no high one before it comes out of
// RapidJSON 1.1.0 as the three bytes ED B0..BF xx, which are not UTF-8. The
// input itself was validated, so ED followed by A0..BF can only come from such
// an escape.
bool has_escaped_surrogate(std::string_view text) {
    std::size_t i = 0;
    while (true) {
        const void* hit = std::memchr(text.data() + i, '\xED', text.size() - i);
        if (hit == nullptr) return false;
        i = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) + 1;
        if (i < text.size() && static_cast<unsigned char>(text[i]) >= 0xA0) return true;
    }
}

// SAX handler building the tree with an explicit stack of open containers, so
// its depth costs heap, not call stack. Returning false stops RapidJSON; the
// reason is kept in error().
class TreeBuilder {
  public:
    TreeBuilder(std::string_view text, const TextStream& stream,
                const std::vector<Span>& placeholders)
        : text_(text), stream_(stream), placeholders_(placeholders) {}

    bool Null() { return add(Value()); }
    bool Bool(bool value) { return add(Value::boolean(value)); }
    // With numbers handed over as text RapidJSON never converts them.
    bool Int(int) { return fail("unexpected converted number", stream_.Tell()); }
    bool Uint(unsigned) { return fail("unexpected converted number", stream_.Tell()); }
    bool Int64(std::int64_t) { return fail("unexpected converted number", stream_.Tell()); }
    bool Uint64(std::uint64_t) { return fail("unexpected converted number", stream_.Tell()); }
    bool Double(double) { return fail("unexpected converted number", stream_.Tell()); }

    bool RawNumber(const char* chars, rapidjson::SizeType length, bool) {
        std::string_view text(chars, length);
        // The stream stands just past the number (or its placeholder "0").
        const std::size_t start = stream_.Tell() - length;
        while (next_placeholder_ < placeholders_.size() &&
               placeholders_[next_placeholder_].begin < start)
            ++next_placeholder_;
        if (next_placeholder_ < placeholders_.size() &&
            placeholders_[next_placeholder_].begin == start) {
            const Span& span = placeholders_[next_placeholder_];
            text = text_.substr(span.begin, span.end - span.begin);
        }
        std::optional<Number> number = Number::from_text(text);
        if (!number) return fail("invalid number", start);
        return add(Value::number(std::move(*number)));
    }

    bool String(const char* chars, rapidjson::SizeType length, bool) {
        std::string_view text(chars, length);
        if (has_escaped_surrogate(text)) return fail_lone_surrogate();
        return add(Value::string(std::string(text)));
    }

    bool Key(const char* chars, rapidjson::SizeType length, bool) {
        std::string_view text(chars, length);
        if (has_escaped_surrogate(text)) return fail_lone_surrogate();
        frames_.back().key.assign(text);
        return true;
    }

    bool StartObject() { return open(Value::object()); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(Value::array()); }
    bool EndArray(rapidjson::SizeType) { return close(); }

    [[nodiscard]] Value take_root() { return std::move(root_); }
    [[nodiscard]] const std::optional<std::string>& error() const { return error_; }

  private:
    // One open array or object, and for an object the key read for the member
    // whose value comes next.
    struct Frame {
        Value container;
        std::string key;
    };

    bool open(Value container) {
        // The stream stands on the opening bracket.
        if (frames_.size() >= MAX_NESTING)
            return fail(
                "arrays and objects nested more than " + std::to_string(MAX_NESTING) + " deep",
                stream_.Tell());
        frames_.push_back(Frame{std::move(container), {}});
        return true;
    }

    bool close() {
        Value done = std::move(frames_.back().container);
        frames_.pop_back();
        return add(std::move(done));
    }

    bool add(Value value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Frame& top = frames_.back();
        if (Array* array = top.container.as_array()) {
            array->push_back(std::move(value));
        } else {
            top.container.as_object()->append(std::move(top.key), std::move(value));
        }
        return true;
    }

    bool fail_lone_surrogate() {
        return fail("unpaired surrogate in a \\u escape in the string ending", stream_.Tell());
    }

    bool fail(std::string what, std::size_t offset) {
        error_ = at_offset(what, offset);
        return false;
    }

    std::string_view text_;
    const TextStream& stream_;
    const std::vector<Span>& placeholders_;
    std::size_t next_placeholder_ = 0;
    std::vector<Frame> frames_;
    Value root_;
    std::optional<std::string> error_;
};

// The words for RapidJSON's error codes; `text` tells apart the cases one code
// covers.
std::string describe(rapidjson::ParseErrorCode code, std::size_t offset, std::string_view text) {
    const auto byte_at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    switch (code) {
        case rapidjson::kParseErrorNone:
            break;
        case rapidjson::kParseErrorDocumentEmpty:
            return at_offset("no value in the text", offset);
        case rapidjson::kParseErrorDocumentRootNotSingular:
            return at_offset("unexpected text after the value", offset);
        case rapidjson::kParseErrorValueInvalid:
            return at_offset("invalid value", offset);
        case rapidjson::kParseErrorObjectMissName:
            return at_offset("expected a member name in double quotes", offset);
        case rapidjson::kParseErrorObjectMissColon:
            return at_offset("expected ':' after a member name", offset);
        case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket:
            return at_offset("expected ',' or '}' after an object member", offset);
        case rapidjson::kParseErrorArrayMissCommaOrSquareBracket:
            return at_offset("expected ',' or ']' after an array element", offset);
        case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex:
            return at_offset("invalid hex digits in a \\u escape", offset);
        case rapidjson::kParseErrorStringUnicodeSurrogateInvalid:
            return at_offset("unpaired surrogate in a \\u escape", offset);
        case rapidjson::kParseErrorStringEscapeInvalid:
            // Also raised for a raw control character, which JSON requires escaped.
            if (byte_at(offset) == '\\') return at_offset("invalid escape in a string", offset);
            return at_offset("unescaped control character in a string", offset);
        case rapidjson::kParseErrorStringMissQuotationMark:
            // Also raised for a NUL byte inside the string.
            if (offset < text.size())
                return at_offset("unescaped control character in a string", offset);
            return at_offset("unterminated string", offset);
        case rapidjson::kParseErrorStringInvalidEncoding:
            return at_offset("invalid UTF-8 in a string", offset);
        case rapidjson::kParseErrorNumberTooBig:
            // Only a malformed number reaches RapidJSON after the placeholder pass.
            return at_offset("invalid number", offset);
        case rapidjson::kParseErrorNumberMissFraction:
            return at_offset("expected digits after the decimal point", offset);
        case rapidjson::kParseErrorNumberMissExponent:
            return at_offset("expected digits in the exponent", offset);
        case rapidjson::kParseErrorTermination:
        case rapidjson::kParseErrorUnspecificSyntaxError:
            break;
    }
    return at_offset("invalid JSON", offset);
}

// One pass of RapidJSON over the text with the given placeholders. Sets
// `too_big` when RapidJSON refused a number for its size.
std::expected<Value, std::string> parse_pass(std::string_view text,
                                             const std::vector<Span>& placeholders, bool& too_big) {
    TextStream stream(text, placeholders);
    TreeBuilder builder(text, stream, placeholders);
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<kParseFlags>(stream, builder);
    too_big = result.Code() == rapidjson::kParseErrorNumberTooBig;
    if (builder.error()) return std::unexpected(*builder.error());
    if (result.IsError()) return std::unexpected(describe(result.Code(), result.Offset(), text));
    // RapidJSON reads a NUL byte as the end of the text: anything from there on
    // is still text after the value.
    if (stream.Tell() != text.size())
        return std::unexpected(at_offset("unexpected text after the value", stream.Tell()));
    return builder.take_root();
}

}  // namespace

std::expected<Value, std::string> parse(std::string_view text) {
    const std::vector<Span> none;
    bool too_big = false;
    std::expected<Value, std::string> value = parse_pass(text, none, too_big);
    if (value || !too_big) return value;
    return parse_pass(text, number_spans(text), too_big);
}

}  // namespace ko::json

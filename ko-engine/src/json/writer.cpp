/*
 * Turns a JSON value into text by walking it recursively and appending to a single string. The two
 * public functions estimate the compact length, build a TextWriter with that capacity, write the
 * root at depth 0 and take the result. Arrays and objects call back into write for their children
 * with a depth one greater, which matters only for pretty indentation. Strings and keys share one
 * escaping routine, so the charset applies to both alike.
 */
#include "json/writer.h"

#include <cstddef>
#include <string_view>

#include "unicode/utf8.h"

namespace ko::json {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void append_u_escape(std::string& out, char32_t unit) {
    out += "\\u";
    out += kHexDigits[(unit >> 12) & 0xF];
    out += kHexDigits[(unit >> 8) & 0xF];
    out += kHexDigits[(unit >> 4) & 0xF];
    out += kHexDigits[unit & 0xF];
}

// One character above U+007F as \uxxxx, or as a UTF-16 surrogate pair.
void append_ascii_escape(std::string& out, char32_t c) {
    if (c < 0x10000) {
        append_u_escape(out, c);
        return;
    }
    c -= 0x10000;
    append_u_escape(out, 0xD800 + (c >> 10));
    append_u_escape(out, 0xDC00 + (c & 0x3FF));
}

// True for an ASCII byte written as itself.
bool is_plain_ascii(unsigned char c, Charset charset) {
    if (c < 0x20 || c == '"' || c == '\\') return false;
    if (c < 0x7F) return true;
    // Bytes from 0x80 up also get here and yield false, which ends the plain run and sends them to
    // the UTF-8 decoder.
    return c == 0x7F && charset == Charset::Utf8;
}

void append_string(std::string& out, std::string_view text, Charset charset) {
    out += '"';
    std::size_t i = 0;
    // At the top of each pass everything before i has been written. Empty text skips the loop and
    // gives just the two quotes.
    while (i < text.size()) {
        // Copy the longest run that needs no escape in one go.
        std::size_t run_end = i;
        while (run_end < text.size() &&
               is_plain_ascii(static_cast<unsigned char>(text[run_end]), charset))
            ++run_end;
        out.append(text, i, run_end - i);
        i = run_end;
        // The run may have reached the end of the text, and then there is no byte left to examine.
        if (i == text.size()) break;

        const unsigned char c = static_cast<unsigned char>(text[i]);
        // An ASCII byte that stopped the run is a quote, a backslash, a control character or, with
        // Charset::Ascii, DEL.
        if (c < 0x80) {
            ++i;
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    append_u_escape(out, c);
                    break;  // other controls and DEL
            }
            continue;
        }
        // An ill-formed sequence is its maximal subpart, read as U+FFFD.
        const unicode::Decoded decoded = unicode::decode_utf8(text, i);
        if (charset == Charset::Ascii) {
            append_ascii_escape(out, decoded.code_point);
        } else if (!decoded.valid) {
            unicode::append_utf8(out, unicode::REPLACEMENT_CHARACTER);
        } else {
            // A valid sequence is copied as its original bytes, with no need to encode it again.
            out.append(text, i, decoded.length);
        }
        // Moves past the whole sequence, valid or not, so its remaining bytes are not decoded a
        // second time.
        i += decoded.length;
    }
    out += '"';
}

// The compact length of a value when no character needs an escape: enough to
// write most documents without growing the output (and copying it) repeatedly.
std::size_t compact_size_estimate(const Value& value) {
    switch (value.kind()) {
        case Kind::Null:
            return 4;
        case Kind::Bool:
            // The length of "false", the longer of the two words.
            return 5;
        case Kind::Number:
            return value.as_number()->text().size();
        case Kind::String:
            return value.as_string()->size() + 2;
        case Kind::Array: {
            // Two brackets and one comma per item, one comma too many unless the array is empty:
            // [1,2] is estimated at 6 for 5 characters.
            std::size_t size = 2 + value.as_array()->size();
            for (const Value& item : *value.as_array())
                size += compact_size_estimate(item);
            return size;
        }
        case Kind::Object: {
            // Each member adds two key quotes, a colon and a comma, so {"a":1} is estimated at 8
            // for 7 characters.
            std::size_t size = 2 + 4 * value.as_object()->size();
            for (const Member& member : *value.as_object())
                size += member.key.size() + compact_size_estimate(member.value);
            return size;
        }
    }
    return 0;
}

// Holds the output and the settings for one document. The text accumulates over the nested write
// calls, and take moves it out, so it must come last.
class TextWriter {
  public:
    TextWriter(Charset charset, bool pretty, std::size_t capacity)
        : charset_(charset), pretty_(pretty) {
        out_.reserve(capacity);
    }

    // Starts at the current end of the output: the caller has already placed any comma, line
    // break, indentation or key. depth is the nesting level of this value.
    void write(const Value& value, std::size_t depth) {
        switch (value.kind()) {
            case Kind::Null:
                out_ += "null";
                return;
            case Kind::Bool:
                out_ += *value.as_bool() ? "true" : "false";
                return;
            case Kind::Number:
                out_ += value.as_number()->text();
                return;
            case Kind::String:
                append_string(out_, *value.as_string(), charset_);
                return;
            case Kind::Array:
                write_array(*value.as_array(), depth);
                return;
            case Kind::Object:
                write_object(*value.as_object(), depth);
                return;
        }
    }

    std::string take() { return std::move(out_); }

  private:
    void write_array(const Array& array, std::size_t depth) {
        out_ += '[';
        bool first = true;
        for (const Value& item : array) {
            if (!first) out_ += ',';
            first = false;
            new_line(depth + 1);
            write(item, depth + 1);
        }
        // Without the check an empty array would be split over two lines in pretty output. Using
        // depth rather than depth + 1 lines the bracket up with the line on which the array began.
        if (!array.empty()) new_line(depth);
        out_ += ']';
    }

    void write_object(const Object& object, std::size_t depth) {
        out_ += '{';
        bool first = true;
        for (const Member& member : object) {
            if (!first) out_ += ',';
            first = false;
            new_line(depth + 1);
            append_string(out_, member.key, charset_);
            out_ += pretty_ ? ": " : ":";
            write(member.value, depth + 1);
        }
        if (!object.empty()) new_line(depth);
        out_ += '}';
    }

    // Pretty output starts each element, member and closing bracket on a line
    // of its own; compact output writes nothing.
    void new_line(std::size_t depth) {
        if (!pretty_) return;
        out_ += '\n';
        // At depth 2 this appends four spaces.
        out_.append(2 * depth, ' ');
    }

    std::string out_;
    Charset charset_;
    bool pretty_;
};

}  // namespace

std::string write_compact(const Value& value, Charset charset) {
    TextWriter writer(charset, false, compact_size_estimate(value));
    writer.write(value, 0);
    return writer.take();
}

std::string write_pretty(const Value& value, Charset charset) {
    // The estimate leaves out line breaks, indentation and the space after colons, so pretty
    // output can outgrow it; the string then simply reallocates.
    TextWriter writer(charset, true, compact_size_estimate(value));
    writer.write(value, 0);
    return writer.take();
}

}  // namespace ko::json

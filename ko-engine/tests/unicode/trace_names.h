// Readable names for SCOPED_TRACE and failure messages: streams refuse char32_t,
// and ill-formed bytes print badly.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace ko::unicode::testing {

// "U+00DF" for U+00DF; any 32-bit value.
inline std::string code_point_name(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// Every byte as \xHH.
inline std::string hex_bytes(std::string_view text) {
    std::string out;
    char buffer[8];
    for (unsigned char byte : text) {
        std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
        out += buffer;
    }
    return out;
}

}  // namespace ko::unicode::testing

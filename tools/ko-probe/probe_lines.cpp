/*
 * Turns request lines into answer lines one for one, leaving what an answer says to the callbacks.
 */
#include "probe_lines.h"

#include <exception>
#include <istream>
#include <ostream>

#include "json/value.h"
#include "json/writer.h"

namespace ko::probe {

std::string unrecognized_line(const std::string& error) {
    json::Object object;
    object.append("outcome", json::Value::string("UNRECOGNIZED_FORMAT"));
    object.append("message", json::Value::string("not a JSON request: " + error));
    return json::write_compact(json::Value::object(std::move(object)));
}

void run_lines(std::istream& in, std::ostream& out,
               const std::function<std::string(std::string_view)>& answer,
               const std::function<std::string()>& on_breakdown) {
    std::string line;
    while (std::getline(in, line)) {
        std::string text;
        try {
            text = answer(line);
        } catch (const std::exception&) {
            // Runs outside the try, so an exception thrown here ends the whole run.
            text = on_breakdown();
        }
        out << text << '\n';
        // Without the flush, a caller that waits for each answer before sending its next line
        // could hang.
        out.flush();
    }
}

}  // namespace ko::probe

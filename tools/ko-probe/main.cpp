// ko-probe: a command-line driver of the engine for tests and benchmarks (a
// development tool, not installed). See usage() for the commands.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ask_command.h"
#include "compute_command.h"
#include "figures_command.h"
#include "search_command.h"
#include "expr/expr_reader.h"
#include "lib/engine_pack.h"
#include "lib/fatal_stop.h"
#include "pack/pack_loader.h"

namespace {

// Printed on standard output for help and on standard error after a usage error, so both show the
// same text.
constexpr std::string_view USAGE =
    R"(usage: ko-probe compute [--pack FILE]
       ko-probe search [--pack FILE]
       ko-probe figures [--pack FILE] [--frozen-clock] [--uncached] [--theme light|dark]
       ko-probe ask [--pack FILE]
       ko-probe --help

Commands:
  compute   Reads compute requests from standard input, one JSON object per
            line: {"key": "ie_eoq", "inputs": {"demand": 1200, ...}, "target": null}.
            Input values are JSON numbers, strings or arrays. Writes one line
            per request line: the result as compact JSON, exactly as the
            desktop's compute bridge writes it. A line that is not JSON gives
            {"outcome":"UNRECOGNIZED_FORMAT","message":"not a JSON request: ..."}
            and the driver goes on. Exits 0 at the end of the input.

            Without --pack the model is the one the program carries,
            industrial_engineering, with its procedures: every capability
            whose procedure is built is computed in full, the others end as
            INTERNAL_ERROR once their inputs pass the checks.

  search    Reads search requests from standard input, one JSON object per
            line: {"query": "eoq", "limit": 5}. Writes one line per request:
            the capability search's hits as compact JSON, exactly as the
            window's search receives them. A line that is not JSON is answered
            as compute answers it; JSON that is not an object with a string
            "query" gives {"outcome":"UNRECOGNIZED_FORMAT","message":"not a
            search request"}. A trailing space in the query ends its last word.

  figures   Reads figure requests from standard input, one JSON object per
            line: a compute request that may also carry "budget" (a whole
            number, the most re-runs) and "ms" (a time calibration). Computes
            the request as compute does, keeping the answer for the figures
            as the desktop's compute bridge does, then writes one line per
            request: the figures as a compact JSON array of objects with
            "slug", "title", "svg" and "caption". A line that is not JSON
            gives [].
  ask       Reads questions from standard input, one JSON string per line
            ("EOQ with annual demand = 1200, ..."), so trailing spaces and any
            character survive. Writes one line per question: the question
            reader's answer as compact JSON, exactly as the window receives
            it. A line that is not JSON is answered as compute answers it;
            JSON that is not a string gives {"outcome":"UNRECOGNIZED_FORMAT",
            "message":"not a question: expected a JSON string"}.

Options:
  --frozen-clock  (figures) The figure builder's clock never advances, so
                  what is drawn does not depend on the machine's speed.
  --uncached      (figures) The figure builder computes the answer itself
                  instead of taking the one just computed.
  --theme THEME   (figures) Writes each figure as the window of this theme
                  draws it: light (the default) or dark, whose stylesheet
                  holds the dark theme's colours.
  --pack FILE   Loads this model data document instead (a test fixture, or
                the build's generated/model_data.json). Its procedure slot
                stays empty: a procedure capability whose inputs pass the
                checks ends as INTERNAL_ERROR, while unknown capabilities,
                unknown or unreadable inputs (INVALID_INPUT) and missing
                inputs (NEEDS_INPUT) are answered as the program answers
                them. Capabilities computed from their outputs' formulas are
                computed in full.
  -h, --help    Shows this text.
)";

// Returns 2 so that main can return the call directly. Status 2 means a wrong command line, while
// 1 means that the model data could not be read or loaded.
int usage_error(std::string_view message) {
    std::cerr << "ko-probe: " << message << "\n" << USAGE;
    return 2;
}

}  // namespace

// Works in a fixed order: help, command, options, model, then the command's loop over standard
// input. Errors up to the model end the program before a single request is read.
int main(int argc, char** argv) {
    // The views point into argv, which lasts as long as the program, so nothing is copied. The
    // program's own name is left out, which makes args[0] the command.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // Help is looked for in all places before anything is checked, so "ko-probe compute --pack -h"
    // shows the text instead of opening a file named -h.
    for (std::string_view arg : args) {
        if (arg == "-h" || arg == "--help") {
            std::cout << USAGE;
            return 0;
        }
    }
    // Must come before args[0] is read.
    if (args.empty()) return usage_error("no command given");
    const std::string_view command = args[0];
    if (command != "compute" && command != "search" && command != "figures" &&
        command != "ask")
        return usage_error("unknown command '" + std::string(command) + "'");

    // Declared outside the loop because the pack pointer below refers to it until the commands
    // have finished.
    ko::pack::EnginePack fixture;
    bool use_fixture = false;
    ko::figures::FigureOptions figure_options;
    ko::figures::FigureTheme figure_theme = ko::figures::FigureTheme::light;
    // Starts at 1, after the command. The figures options are matched only for that command; with
    // another one they fall through to the --pack test, so "compute --uncached" ends as an
    // unexpected argument.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (command == "figures" && args[i] == "--frozen-clock") {
            figure_options.hooks = ko::figures::frozen_clock_hooks();
            continue;
        }
        if (command == "figures" && args[i] == "--uncached") {
            figure_options.use_cache = false;
            continue;
        }
        // The bound on i guarantees that a value follows. A "--theme" at the very end fails this
        // test and is reported below as unexpected.
        if (command == "figures" && args[i] == "--theme" && i + 1 < args.size()) {
            // Moves i on to the value, so that the loop's own step does not read the theme as an
            // option.
            const std::string_view theme = args[++i];
            if (theme != "light" && theme != "dark")
                return usage_error("unknown theme '" + std::string(theme) + "'");
            figure_theme = theme == "dark" ? ko::figures::FigureTheme::dark
                                           : ko::figures::FigureTheme::light;
            continue;
        }
        // By now only "--pack" with a file after it is left to accept.
        if (args[i] != "--pack" || i + 1 == args.size())
            return usage_error("unexpected argument '" + std::string(args[i]) + "'");
        std::string path(args[++i]);
        // Binary mode hands the bytes to the loader unchanged, without any translation of line
        // ends.
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            std::cerr << "ko-probe: cannot read " << path << "\n";
            return 1;
        }
        std::ostringstream text;
        text << file.rdbuf();
        // The loader is given the function that reads expressions from JSON. A failure comes back
        // as a value with an error text, not as an exception to catch here.
        auto loaded = ko::pack::load_pack(text.str(), &ko::expr::expr_from_json);
        if (!loaded) {
            std::cerr << "ko-probe: cannot load the model data " << path << ": " << loaded.error()
                      << "\n";
            return 1;
        }
        // Moved, not copied, out of the result. If --pack is given twice, both files must load and
        // the last one is used.
        fixture = std::move(*loaded);
        use_fixture = true;
    }

    const ko::pack::EnginePack* pack = &fixture;
    // The built-in model is asked for only when no file was loaded, so a fatal stop while
    // preparing it cannot end a run that uses --pack.
    if (!use_fixture) {
        try {
            pack = &ie::engine_pack();
        } catch (const ie::FatalStop& stop) {
            // The main thread's fatal stop: the text, and the program ends.
            std::cerr << stop.what() << "\n";
            return 1;
        }
    }

    // Has to come before the first input or output on the standard streams, since a later call has
    // no guaranteed effect. The paths above that print also return, so none has been used yet.
    std::ios::sync_with_stdio(false);
    // The last branch needs no test because the command was checked at the top. A new command
    // needs a place in that check and here, or it would run as compute.
    if (command == "search")
        ko::probe::run_search(*pack, std::cin, std::cout);
    else if (command == "figures")
        ko::probe::run_figures(*pack, std::cin, std::cout, figure_options, figure_theme);
    else if (command == "ask")
        ko::probe::run_ask(*pack, std::cin, std::cout);
    else
        ko::probe::run_compute(*pack, std::cin, std::cout);
    // Requests answered with an error do not change the exit status; they show only in their own
    // output lines.
    return 0;
}

#include "app/desktop_main.h"

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <ostream>

#include "program/program_options.h"
#include "selftest/run_selftest.h"
#include "shell/window_runner.h"

namespace korvel::desktop {

namespace {

bool any_equals(std::span<const std::string> args, std::string_view a, std::string_view b = {}) {
    return std::ranges::any_of(
        args, [&](const std::string& arg) { return arg == a || (!b.empty() && arg == b); });
}

}  // namespace

int desktop_main(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // Each test looks at every argument before the next test starts, so the
    // first matching mode wins whatever the order on the command line.
    if (any_equals(args, "-V", "--version")) {
        out << fmt::format("{} {} (model {})\n", window_title(), PROGRAM_VERSION, CARRIED_MODEL_ID);
        return 0;
    }
    if (any_equals(args, "-h", "--help")) {
        out << fmt::format(
            "usage: {} [--open <model>/<capability>] [--theme dark|light] [--ask \"question\"] | "
            "--selftest | --version\n",
            program_name());
        return 0;
    }
    if (any_equals(args, "--selftest")) {
        try {
            return run_selftest(out, err);
        } catch (const std::exception& stop) {
            // a breakdown outside the workers' guard, or in the ASK or MATH pass
            out.flush();
            err << fmt::format("KORVEL self-test stopped: {}\n", stop.what());
            return 1;
        }
    }
    std::expected<void, std::string> ran = run_window(read_launch_options(args));
    if (!ran) {
        err << fmt::format("KORVEL could not open its window: {}\n", ran.error());
        return 1;
    }
    // Detached workers may still be computing; leave before static
    // destructors free what they read.
    out.flush();
    std::fflush(nullptr);
    _exit(0);
}

}  // namespace korvel::desktop

/*
 * Runs the program's entry function in-process with made-up arguments and compares its exit code
 * and the text it writes to two string streams. The cases cover the version and usage texts, which
 * mode wins when several are named, and flags that are almost right.
 */
#include "app/desktop_main.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "program/program_options.h"

namespace korvel::desktop {
namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Fresh streams for each call, so a test sees only the text of its own run.
Outcome run(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = desktop_main(args, out, err);
    return {code, out.str(), err.str()};
}

// The pieces join into a single line with one line break at the end, and the comparison is exact.
const std::string kUsage =
    "usage: korvel-industrial-engineering [--open <model>/<capability>] [--theme dark|light] "
    "[--ask \"question\"] | --selftest | --version\n";

TEST(DesktopMain, VersionPrintsOneLine) {
    for (const char* flag : {"--version", "-V"}) {
        SCOPED_TRACE(flag);
        Outcome r = run({flag});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, window_title() + " 1.2.0 (model industrial_engineering)\n");
        EXPECT_EQ(r.err, "");
    }
}

TEST(DesktopMain, TheTitleNamesTheCarriedModel) {
    EXPECT_EQ(window_title(), "KORVEL Industrial Engineering and Supply Chain");
    // Spelled out in full, because the other version checks build their expectation from
    // window_title() and would follow a changed title.
    EXPECT_EQ(run({"--version"}).out,
              "KORVEL Industrial Engineering and Supply Chain 1.2.0 (model industrial_engineering)\n");
}

TEST(DesktopMain, HelpPrintsUsage) {
    for (const char* flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        Outcome r = run({flag});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, kUsage);
    }
}

TEST(DesktopMain, VersionWinsWhateverTheOrder) {
    EXPECT_EQ(run({"--selftest", "--version"}).out,
              window_title() + " 1.2.0 (model industrial_engineering)\n");
    EXPECT_EQ(run({"--help", "-V"}).out,
              window_title() + " 1.2.0 (model industrial_engineering)\n");
    // An option value that equals a mode flag triggers that mode too.
    EXPECT_EQ(run({"--open", "-h"}).out, kUsage);
}

TEST(DesktopMain, NearMissesMatchNothing) {
    for (const char* flag : {"-v", "--Version", "-help", "--HELP"}) {
        SCOPED_TRACE(flag);
        // Only standard output is checked here; the exit code and the error text are left open.
        EXPECT_EQ(run({flag}).out, "");
    }
}

}  // namespace
}  // namespace korvel::desktop

#include "app/desktop_main.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace korvel::desktop {
namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome run(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = desktop_main(args, out, err);
    return {code, out.str(), err.str()};
}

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
        EXPECT_EQ(run({flag}).out, "");
    }
}

TEST(LaunchOptions, FirstOccurrenceTakesTheNextArgument) {
    std::vector<std::string> args = {"--open", "--ask", "third", "--open", "later"};
    LaunchOptions o = read_launch_options(args);
    EXPECT_EQ(o.open, "--ask");
    EXPECT_EQ(o.ask, "third");
    EXPECT_FALSE(o.theme.has_value());
}

TEST(LaunchOptions, OptionGivenLastIsAbsent) {
    std::vector<std::string> args = {"--theme", "dark", "--ask"};
    LaunchOptions o = read_launch_options(args);
    EXPECT_EQ(o.theme, "dark");
    EXPECT_FALSE(o.ask.has_value());
    std::vector<std::string> last = {"--theme"};
    EXPECT_FALSE(read_launch_options(last).theme.has_value());
}

TEST(ProgramNames, ProgramName) {
    EXPECT_EQ(program_name(), "korvel-industrial-engineering");
}

}  // namespace
}  // namespace korvel::desktop

/*
 * Checks how launch arguments turn into optional settings, and the program's fixed name.
 */
#include "program/program_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel::desktop {
namespace {

// An argument can serve twice: "--ask" is the value of "--open" and still an option that takes
// "third". The second "--open" changes nothing.
TEST(LaunchOptions, FirstOccurrenceTakesTheNextArgument) {
    std::vector<std::string> args = {"--open", "--ask", "third", "--open", "later"};
    LaunchOptions o = read_launch_options(args);
    EXPECT_EQ(o.open, "--ask");
    EXPECT_EQ(o.ask, "third");
    EXPECT_FALSE(o.theme.has_value());
}

// With no argument after it, an option stays unset instead of becoming an empty text.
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

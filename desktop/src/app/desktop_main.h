// The program's entry: reads the command line and answers at once without a
// window (version, usage, self-test) or opens the window.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace korvel::desktop {

// Runs the program on its arguments (without the program name) and returns the
// process exit code.
[[nodiscard]] int desktop_main(std::span<const std::string> args, std::ostream& out,
                               std::ostream& err);

}  // namespace korvel::desktop

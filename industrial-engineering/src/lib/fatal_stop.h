// A fatal stop of the calling thread: a defect of the program, never of a
// request. C++ has no per-thread stop, so it is an exception that nothing in
// the engine catches: each worker's top turns it into an INTERNAL_ERROR for its
// computation, and the main thread prints what() and ends the program.
#pragma once

#include <stdexcept>
#include <string>

namespace ie {

class FatalStop : public std::runtime_error {
  public:
    explicit FatalStop(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace ie

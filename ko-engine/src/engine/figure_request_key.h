// The text that identifies a compute request in the figure answer cache.
#pragma once

#include <string>

#include "json/value.h"

namespace ko::engine {

// The compact JSON text of [key, inputs, target] taken from the request object
// (each member that is absent, and all three when the request is not an
// object, counts as null). Numbers are written as their held text and members
// in their stored order, so {"demand":1200} and {"demand":1200.0} differ:
// {"key":"ie_eoq","inputs":{"demand":1200},"target":null} gives the 31
// characters ["ie_eoq",{"demand":1200},null]. Never fails.
[[nodiscard]] std::string figure_request_key(const json::Value& request);

}  // namespace ko::engine

#pragma once

#include <any>
#include <string>
#include <vector>

namespace engine {

// Loosely typed argument arrays (event arguments, message arguments).
using Args = std::vector<std::any>;

// Lenient readers for values that came from JSON or from other code: numbers of any width,
// bools and numeric texts convert; anything else throws std::invalid_argument naming the type.
int AnyToInt(const std::any& value);
float AnyToFloat(const std::any& value);
bool AnyToBool(const std::any& value);
std::string AnyToString(const std::any& value);

// An argument array from a message argument: an Args as it is, an empty any as no arguments,
// any other value as a one-element array.
Args AnyToArgs(const std::any& value);

}  // namespace engine

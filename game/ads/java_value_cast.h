#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/java_bridge.h"

// Typed reads of values coming back over the Java bridge: a value of another kind is a
// JavaException naming `what`, like any other failure of the bridge.
engine::JavaRef JavaObjectOf(const engine::JavaValue& value, const std::string& what);
bool JavaBoolOf(const engine::JavaValue& value, const std::string& what);
int32_t JavaIntOf(const engine::JavaValue& value, const std::string& what);
std::string JavaStringOf(const engine::JavaValue& value, const std::string& what);

// Argument `index` of a listener call, as an object, a string or a boolean.
engine::JavaRef JavaObjectArg(const engine::JavaArgs& args, std::size_t index,
                              const std::string& what);
std::string JavaStringArg(const engine::JavaArgs& args, std::size_t index, const std::string& what);
bool JavaBoolArg(const engine::JavaArgs& args, std::size_t index, const std::string& what);

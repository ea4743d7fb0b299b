#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "game/boards/cell_group.h"

// A board's groups by stacking key.
using GroupTable = std::map<int32_t, engine::Ref<CellGroup>>;

// The inspector shows the table as {key: group path}; it is run-time state, never loaded.
template <>
struct engine::FieldCodec<GroupTable> {
  static nlohmann::json Write(const GroupTable& value, const WriteContext& context) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, group] : value) {
      out[std::to_string(key)] = context.ComponentRef(group.Get());
    }
    return out;
  }
  // Run-time only: the table is built by the board, never read from a template.
  static void Read(GroupTable&, const nlohmann::json&, ReadContext&) {
    throw FieldError("the groups table is built at run time");
  }
  static void Copy(GroupTable& dst, const GroupTable& src, const CloneContext&) { dst = src; }
};

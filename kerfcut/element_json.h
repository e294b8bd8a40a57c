// One element as a JSON object for `kerfcut info --json`: the fields every element
// has, then its class's own. A class adds its fields with one row in the table of
// element_json.cpp (a writer function, which may live in a file of its own).
#pragma once

#include <span>
#include <string_view>

#include "kerfcut/json_writer.h"
#include "model/element.h"

namespace kerf::cli {

using ClassFieldWriter = void (*)(const model::CElement& element, JsonWriter& json);

struct ClassFields {
  std::string_view className;
  ClassFieldWriter write;
};

std::span<const ClassFields> ClassFieldTable();

// [minX, minY, maxX, maxY]
void WriteBoxJson(JsonWriter& json, const model::FRect& box);

// Writes the whole object, including a block's members.
void WriteElementJson(const model::CElement& element, JsonWriter& json);

}  // namespace kerf::cli

/*
 * Feeds each named figure into the hash as it is added and keeps it for the JSON line, so the
 * order of Add calls shapes both.
 */
#include "engine/host/RunSummary.h"

#include <nlohmann/json.hpp>

namespace Engine {

void RunSummary::Add(const std::string& name, int64_t value) {
  hash.Add(name);
  hash.Add(value);
  figures_.push_back({name, true, value, 0});
}

void RunSummary::Add(const std::string& name, double value) {
  hash.Add(name);
  hash.Add(value);
  figures_.push_back({name, false, 0, value});
}

std::string RunSummary::ToJsonLine() const {
  // The ordered variant prints keys in insertion order.
  nlohmann::ordered_json line;
  line["frames"] = frames;
  line["hash"] = hash.Hex();
  line["bodies"] = bodies;
  for (const Figure& f : figures_) {
    if (f.integer)
      line[f.name] = f.whole;
    else
      line[f.name] = f.real;
  }
  return line.dump();
}

}  // namespace Engine

/*
 * Translates between modes and their command-line words through one table, which both lookups and
 * the choices text walk from top to bottom.
 */
#include "sim/ads_mode.h"

#include <array>
#include <utility>

namespace sim {
namespace {

constexpr std::array<std::pair<AdsMode, std::string_view>, 7> kNames = {{
    {AdsMode::Fill, "fill"},
    {AdsMode::NoFill, "nofill"},
    {AdsMode::FailInit, "fail-init"},
    {AdsMode::Slow, "slow"},
    {AdsMode::CloseEarly, "close-early"},
    {AdsMode::Offline, "offline"},
    {AdsMode::Off, "off"},
}};

}  // namespace

std::optional<AdsMode> ParseAdsMode(std::string_view name) {
  for (const auto& [mode, text] : kNames) {
    if (text == name) {
      return mode;
    }
  }
  // The match is exact and case-sensitive, so "Slow" or an empty name ends here.
  return std::nullopt;
}

std::string AdsModeName(AdsMode mode) {
  for (const auto& [each, text] : kNames) {
    if (each == mode) {
      return std::string(text);
    }
  }
  return "?";
}

std::string AdsModeChoices() {
  std::string text;
  for (const auto& [mode, name] : kNames) {
    // A bar goes before every name except the first, so none trails.
    text += (text.empty() ? "" : "|") + std::string(name);
  }
  return text;
}

}  // namespace sim

/*
 * Turns program arguments into a CommandLine through a table that maps an option name to a handler
 * which checks and stores its value. ParseCommandLine splits name from value, looks the name up
 * and runs the handler, stopping at the first error text. SettleControl and CheckOutputsReachable
 * run after the last argument because they compare options with each other, and options may come
 * in any order. The usage text is kept by hand apart from the table, so a new option has to be
 * added to both.
 */
#include "apps/desktop/command_line.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "apps/desktop/parse_number.h"
#include "sim/ads_mode.h"

namespace app {
namespace {

// Range checks alone would let NaN through: `*dt <= 0` and `*dt > 10` are both false for it. It is
// turned away here along with the infinities.
std::optional<double> ParseFinite(std::string_view text) {
  const auto value = ParseNumber<double>(text);
  if (!value || !std::isfinite(*value)) {
    return std::nullopt;
  }
  return value;
}

// "1280x720"
bool ParseSize(std::string_view text, int& width, int& height) {
  // Splits at the first 'x': in "1280x720" it is at index 4, leaving "1280" and "720". A capital X
  // is not a separator.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) {
    return false;
  }
  const auto w = ParseNumber<int>(text.substr(0, x));
  const auto h = ParseNumber<int>(text.substr(x + 1));
  constexpr int kMaxSide = 16384;
  if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide) {
    return false;
  }
  // Written only once both sides are good, so a rejected size leaves the caller's width and height
  // as they were.
  width = *w;
  height = *h;
  return true;
}

// "150:out.png"
std::optional<FrameOutput> ParseFrameOutput(std::string_view text) {
  // The first colon ends the frame number and later ones belong to the path: "150:a:b.png" is
  // frame 150 and path "a:b.png".
  const size_t colon = text.find(':');
  // Has to come before the path is cut out: npos + 1 wraps to 0, so a bare "150" would become both
  // the frame and the path.
  if (colon == std::string_view::npos) {
    return std::nullopt;
  }
  const auto frame = ParseNumber<int64_t>(text.substr(0, colon));
  const std::string_view path = text.substr(colon + 1);
  if (!frame || *frame < 1 || path.empty()) {
    return std::nullopt;
  }
  return FrameOutput{*frame, std::string(path)};
}

using Handler = std::function<std::string(CommandLine&, std::string_view value)>;

// How one option is handled. takesValue decides whether ParseCommandLine fetches a value before
// calling apply; when it is false, apply gets an empty view.
struct OptionRule {
  bool takesValue;
  Handler apply;  // returns an error text, empty when the value was fine
};

// Built on the first call and then shared. std::less<> lets find take a string_view without making
// a std::string. The handlers capture nothing and write to the CommandLine they are given. When an
// option is repeated, those that assign let the last use win, while --screenshot, --dump and --set
// append in the order given.
const std::map<std::string, OptionRule, std::less<>>& Options() {
  static const std::map<std::string, OptionRule, std::less<>> options = {
      {"--help",
       {false,
        [](CommandLine& o, std::string_view) {
          o.help = true;
          return std::string();
        }}},
      {"--headless",
       {false,
        [](CommandLine& o, std::string_view) {
          o.headless = true;
          return std::string();
        }}},
      {"--size",
       {true,
        [](CommandLine& o, std::string_view v) {
          return ParseSize(v, o.width, o.height)
                     ? std::string()
                     : "--size wants WIDTHxHEIGHT in pixels (1 to 16384), got '" + std::string(v) +
                           "'";
        }}},
      {"--dpi",
       {true,
        [](CommandLine& o, std::string_view v) {
          const auto dpi = ParseFinite(v);
          if (!dpi || *dpi < 0) {
            return "--dpi wants a density >= 0, got '" + std::string(v) + "'";
          }
          o.dpi = static_cast<float>(*dpi);
          return std::string();
        }}},
      {"--frames",
       {true,
        [](CommandLine& o, std::string_view v) {
          const auto frames = ParseNumber<int64_t>(v);
          if (!frames || *frames < 1) {
            return "--frames wants a whole number >= 1, got '" + std::string(v) + "'";
          }
          o.frames = *frames;
          return std::string();
        }}},
      {"--dt",
       {true,
        [](CommandLine& o, std::string_view v) {
          const auto dt = ParseFinite(v);
          if (!dt || *dt <= 0 || *dt > 10) {
            return "--dt wants seconds > 0 (at most 10), got '" + std::string(v) + "'";
          }
          o.dt = *dt;
          return std::string();
        }}},
      {"--seed",
       {true,
        [](CommandLine& o, std::string_view v) {
          // 0 is a real seed here, different from leaving the option out, which keeps the optional
          // unset.
          const auto seed = ParseNumber<uint32_t>(v);
          if (!seed) {
            return "--seed wants a whole number from 0 to 4294967295, got '" + std::string(v) + "'";
          }
          o.seed = *seed;
          return std::string();
        }}},
      {"--input",
       {true,
        [](CommandLine& o, std::string_view v) {
          o.inputPath = std::string(v);
          return std::string();
        }}},
      {"--control",
       {false,
        [](CommandLine& o, std::string_view) {
          o.control = true;
          return std::string();
        }}},
      {"--screenshot",
       {true,
        [](CommandLine& o, std::string_view v) {
          const auto out = ParseFrameOutput(v);
          if (!out) {
            return "--screenshot wants FRAME:PATH with FRAME >= 1, got '" + std::string(v) + "'";
          }
          o.screenshots.push_back(*out);
          return std::string();
        }}},
      {"--dump",
       {true,
        [](CommandLine& o, std::string_view v) {
          const auto out = ParseFrameOutput(v);
          if (!out) {
            return "--dump wants FRAME:PATH with FRAME >= 1, got '" + std::string(v) + "'";
          }
          o.dumps.push_back(*out);
          return std::string();
        }}},
      {"--set",
       {true,
        [](CommandLine& o, std::string_view v) {
          // ParseFieldOverride words its own error, already naming --set and the text, so it is
          // passed on as is. This checks the form only; whether the object and field exist can be
          // told once there is a scene.
          auto parsed = ParseFieldOverride(v);
          if (!parsed.override_) {
            return parsed.error;
          }
          o.overrides.push_back(std::move(*parsed.override_));
          return std::string();
        }}},
      {"--scene",
       {true,
        [](CommandLine& o, std::string_view v) {
          o.scene = std::string(v);
          return std::string();
        }}},
      {"--ads",
       {true,
        [](CommandLine& o, std::string_view v) {
          const auto mode = sim::ParseAdsMode(v);
          if (!mode) {
            return "--ads wants one of " + sim::AdsModeChoices() + ", got '" + std::string(v) + "'";
          }
          o.ads = *mode;
          return std::string();
        }}},
      {"--log",
       {true,
        [](CommandLine& o, std::string_view v) {
          o.logPath = std::string(v);
          return std::string();
        }}},
  };
  return options;
}

// An output after the last frame would silently never be written.
std::string CheckOutputsReachable(const CommandLine& o) {
  if (!o.frames) {
    return {};
  }
  for (const auto* outputs : {&o.screenshots, &o.dumps}) {
    for (const FrameOutput& out : *outputs) {
      // An output on the last frame itself is fine: with --frames 100, 100:a.png passes and
      // 101:a.png is an error. The first one found too late ends the search, screenshots before
      // dumps.
      if (out.frame > *o.frames) {
        return "frame " + std::to_string(out.frame) + " for '" + out.path +
               "' is after the last frame (--frames " + std::to_string(*o.frames) + ")";
      }
    }
  }
  return {};
}

// A controlled run is repeatable like a replay: unless told otherwise it steps 60 frames a
// second of game time and seeds the random generator with 0.
std::string SettleControl(CommandLine& o) {
  if (!o.control) {
    return {};
  }
  if (!o.inputPath.empty()) {
    return "--control takes its input from standard input, not from --input";
  }
  // Fills in only what is unset, so an explicit --dt or --seed stands wherever it was on the
  // command line. That holds because this runs after the last argument has been handled.
  if (!o.dt) {
    o.dt = 1.0 / 60.0;
  }
  if (!o.seed) {
    o.seed = 0;
  }
  return {};
}

}  // namespace

// Options are returned only when everything passes; a failure gives nullopt and one message, even
// when --help was among the arguments. With no arguments the result is the defaults.
CommandLineResult ParseCommandLine(std::span<const std::string> args) {
  CommandLine options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // An optional rather than an empty string, so that "--help=" (a value, though an empty one)
    // can be told from "--help" and refused.
    std::optional<std::string_view> inlineValue;
    // Splits at the first '=', so the value may hold more of them: "--set=A.B.c=1" becomes "--set"
    // and "A.B.c=1". An argument that does not start with "--" is left whole and fails the lookup
    // below.
    if (const size_t equals = arg.find('='); arg.starts_with("--") && equals != arg.npos) {
      inlineValue = arg.substr(equals + 1);
      arg = arg.substr(0, equals);
    }
    const auto it = Options().find(arg);
    if (it == Options().end()) {
      return {std::nullopt, "unknown option '" + std::string(args[i]) + "'"};
    }
    const OptionRule& rule = it->second;
    std::string_view value;
    if (rule.takesValue) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        // Advancing i consumes the value, so the loop does not read it as an option. It is taken
        // whatever it looks like: "--log --help" sets the log path to "--help".
        value = args[++i];
      } else {
        return {std::nullopt, std::string(arg) + " needs a value"};
      }
    } else if (inlineValue) {
      return {std::nullopt, std::string(arg) + " takes no value"};
    }
    if (std::string error = rule.apply(options, value); !error.empty()) {
      return {std::nullopt, std::move(error)};
    }
  }
  if (std::string error = SettleControl(options); !error.empty()) {
    return {std::nullopt, std::move(error)};
  }
  if (std::string error = CheckOutputsReachable(options); !error.empty()) {
    return {std::nullopt, std::move(error)};
  }
  return {std::move(options), {}};
}

std::string Usage(std::string_view program) {
  std::string usage = "usage: " + std::string(program) + " [options]\n";
  usage += R"(
  --headless                 no window: render offscreen (same pixels)
  --size WxH                 screen size in pixels (default 1280x720)
  --dpi N                    reported screen density (headless default 160; 0 = unknown)
  --frames N                 quit after N frames
  --dt S                     fixed frame time in seconds (default: real time)
  --seed N                   seed the shared random generator (default: not seeded)
  --input FILE               scripted input, one event a line: FRAME down|move|up X Y,
                             FRAME key back|home (X, Y in pixels, origin top-left)
  --control                  driven by commands on standard input, one a line, each answered
                             with one line on standard output ("ok", "ok frame N" or
                             "error REASON"): step N, down|move|up X Y, key back|home
                             (input of the next frame stepped), dump PATH, shot PATH
                             (headless), frame, quit; fixed --dt (default 1/60) and --seed
                             (default 0); the game ends when its input does
  --screenshot FRAME:PATH    write a PNG of the screen after that frame (repeatable)
  --dump FRAME:PATH          write the inspector dump (JSON) after that frame (repeatable)
  --set PATH.Component.field=VALUE
                             override an editor field of the scene before it starts
                             (repeatable; VALUE as JSON when it parses, else a string)
  --scene NAME               start assets/scenes/NAME instead of the main scene
  --ads MODE                 the simulated Android ad SDK and host activity:
                             fill (default: ads load, videos play to the end),
                             nofill (loads fail), fail-init (the SDK does not start),
                             slow (long delays), close-early (videos closed before the end),
                             offline (nothing answers), off (not on Android: no Java bridge)
  --log PATH                 write the log to PATH as well as to standard error
  --help                     show this text
)";
  return usage;
}

}  // namespace app

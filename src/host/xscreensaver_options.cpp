#include "host/xscreensaver_options.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/preview_handle.h"
#include "settings/settings_dialog.h"
#include "settings/settings_table.h"

namespace {

constexpr std::string_view ProgramName = "benthorix";

enum class OptionKind {
  Root,
  WindowId,
  Window,
  Fps,
  PopulatedSea,  // the world runs a while before the first frame (the default)
  EmptySea,      // the world's own start: an empty sea that creatures swim into
  Delay,         // a pause after every frame, in microseconds, as every hack's -delay
  Help,
  Number,     // a setting held by a track bar: a whole number within the bar's range
  SwitchOn,   // a setting held by a check box, turned on
  SwitchOff,  // and turned off
  Choice,     // a setting of a few named choices, such as -monitors each|span
};

struct Option {
  std::string Name;  // without its dashes
  OptionKind Kind;
  std::string Placeholder;  // the value's name in the usage text; empty: takes no value
  std::string Meaning;      // for the usage text; \n starts an indented line
  const SettingRow* Setting = nullptr;  // Number, SwitchOn, SwitchOff, Choice: whose option
};

// A Choice's names, joined: "each|span" for the usage text, "each or span" for a refusal.
std::string ChoiceNames(const SettingRow& setting, std::string_view between,
                        std::string_view beforeLast) {
  std::string names;
  for (std::size_t i = 0; i < setting.Choices.size(); ++i) {
    if (i > 0) names += i + 1 == setting.Choices.size() ? beforeLast : between;
    names += setting.Choices[i].Name;
  }
  return names;
}

// The settings in the order the dialog shows them from top to bottom, then those it does not
// hold, in the table's order.
std::vector<const SettingRow*> SettingsAsTheDialogShowsThem() {
  const auto place = [](const SettingRow* setting) {
    const DialogControl* control =
        setting->Dialog ? FindDialogControl(setting->Dialog->Control) : nullptr;
    return control ? control - DialogControls.data() : std::ssize(DialogControls);
  };
  std::vector<const SettingRow*> settings;
  for (const SettingRow& setting : SettingRows) settings.push_back(&setting);
  std::stable_sort(settings.begin(), settings.end(),
                   [&place](const SettingRow* a, const SettingRow* b) {
                     return place(a) < place(b);
                   });
  return settings;
}

// Every setting's options, from the settings table: -name N, -name and -no-name, or
// -name CHOICE.
void AddSettingOptions(std::vector<Option>& options) {
  for (const SettingRow* row : SettingsAsTheDialogShowsThem()) {
    const SettingRow& setting = *row;
    const SettingOption& option = setting.Option;
    switch (setting.Kind) {
      case SettingKind::Number:
        options.push_back({option.Name, OptionKind::Number, "N", option.Meaning, &setting});
        break;
      case SettingKind::Switch:
        options.push_back({option.Name, OptionKind::SwitchOn, "", option.Meaning, &setting});
        options.push_back({std::string("no-") + option.Name, OptionKind::SwitchOff, "",
                           option.OffMeaning ? option.OffMeaning : "", &setting});
        break;
      case SettingKind::Choice:
        options.push_back({option.Name, OptionKind::Choice, ChoiceNames(setting, "|", "|"),
                           option.Meaning, &setting});
        break;
    }
  }
}

// In the order the usage text lists them.
std::vector<Option> MakeOptions() {
  std::vector<Option> options = {
      {"root", OptionKind::Root, "",
       "draw into XScreenSaver's window ($XSCREENSAVER_WINDOW),\n"
       "else onto the root window; input does not end it"},
      {"window-id", OptionKind::WindowId, "ID",
       "draw inside the X window ID (decimal, or hexadecimal\n"
       "after 0x); the same as /P ID"},
      {"window", OptionKind::Window, "", "draw in a window of its own; closing it ends the program"},
      {"fps", OptionKind::Fps, "", "show the frame rate and the share of time spent drawing"},
      {"populated-sea", OptionKind::PopulatedSea, "",
       "start with a sea the creatures have swum into for\n"
       "30 seconds (the default)"},
      {"empty-sea", OptionKind::EmptySea, "",
       "start with an empty sea, as /S and /P do: the\n"
       "creatures swim in from the fog"},
      {"delay", OptionKind::Delay, "USECS",
       "rest this many microseconds after each frame, as\n"
       "XScreenSaver's hacks do, 0 to 1000000; without it,\n"
       "frames follow the display's refresh, every second\n"
       "one on a GL renderer without a graphics card"},
  };
  AddSettingOptions(options);
  options.push_back({"help", OptionKind::Help, "", "print this text and end (-h too)"});
  options.push_back({"h", OptionKind::Help, "", ""});  // listed with -help
  return options;
}

const std::vector<Option>& Options() {
  static const std::vector<Option> options = MakeOptions();
  return options;
}

const Option* FindOption(std::string_view name) {
  for (const Option& option : Options()) {
    if (option.Name == name) return &option;
  }
  return nullptr;
}

// An argument split into its dashes, its name and the value after "=", if any.
struct Spelling {
  std::string_view Dashes;
  std::string_view Name;
  std::optional<std::string_view> Value;
};

std::optional<Spelling> Spell(std::string_view argument) {
  const std::size_t dashes = argument.starts_with("--") ? 2 : argument.starts_with("-") ? 1 : 0;
  if (dashes == 0) return std::nullopt;
  Spelling spelling;
  spelling.Dashes = argument.substr(0, dashes);
  spelling.Name = argument.substr(dashes);
  if (const std::size_t equals = spelling.Name.find('='); equals != std::string_view::npos) {
    spelling.Value = spelling.Name.substr(equals + 1);
    spelling.Name = spelling.Name.substr(0, equals);
  }
  return spelling;
}

// A decimal whole number with an optional sign. Magnitudes beyond any range are held at a
// bound that is still outside every range, so that they are refused as out of range.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
  constexpr std::int64_t Beyond = 1'000'000'000'000;
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min(value * 10 + (c - '0'), Beyond);
  }
  return negative ? -value : value;
}

// A number takes what the dialog offers; one the dialog does not hold, what may be stored.
SettingRange RangeOf(const Option& option) {
  const SettingRow& setting = *option.Setting;
  return setting.Dialog ? setting.Dialog->Range : StoredNumbers(setting);
}

std::string RangeText(const Option& option) {
  const SettingRange range = RangeOf(option);
  return std::to_string(range.Least) + " to " + std::to_string(range.Most);
}

CommandLine Refuse(std::string_view reason) {
  CommandLine line;
  line.Mode = RunMode::Refused;
  line.Refusal = std::string(ProgramName) + ": " + std::string(reason);
  return line;
}

// "not 'x'" for a value given, "and none was given" for a missing one.
std::string Given(const std::optional<std::string>& value) {
  return value ? "not '" + *value + "'" : "and none was given";
}

bool IsXWindowId(const std::string& text) {
  try {
    ParseXPreviewHandle(text);
    return true;
  } catch (const InvalidIntegerError&) {
    return false;
  }
}

}  // namespace

bool IsXScreenSaverOption(const std::string& argument) {
  const std::optional<Spelling> spelling = Spell(argument);
  return spelling && FindOption(spelling->Name) != nullptr;
}

namespace {

// Reads args[first..] as options into a line of mode `mode`. After /S only the settings and
// -help may come: full screen has no other place to draw, and no overlay.
CommandLine ParseOptions(const std::vector<std::string>& args, std::size_t first, RunMode mode) {
  CommandLine line;
  line.Mode = mode;
  for (std::size_t i = first; i < args.size(); ++i) {
    const std::optional<Spelling> spelling = Spell(args[i]);
    const Option* option = spelling ? FindOption(spelling->Name) : nullptr;
    if (option == nullptr) {
      return Refuse("unknown option '" + args[i] + "' (" + std::string(ProgramName) +
                    " --help lists the options)");
    }
    const std::string typed = std::string(spelling->Dashes) + std::string(spelling->Name);
    const bool modeOption =
        option->Kind == OptionKind::Root || option->Kind == OptionKind::WindowId ||
        option->Kind == OptionKind::Window || option->Kind == OptionKind::Fps ||
        option->Kind == OptionKind::PopulatedSea || option->Kind == OptionKind::EmptySea ||
        option->Kind == OptionKind::Delay;
    if (mode == RunMode::FullScreen && modeOption) {
      return Refuse(typed + " cannot follow /S, which only takes the settings");
    }

    if (option->Placeholder.empty()) {
      if (spelling->Value) return Refuse(typed + " takes no value, not '" +
                                         std::string(*spelling->Value) + "'");
      switch (option->Kind) {
        case OptionKind::Root: line.Mode = RunMode::Root; break;
        case OptionKind::Window: line.Mode = RunMode::Window; break;
        case OptionKind::Fps: line.ShowFps = true; break;
        case OptionKind::PopulatedSea: line.PopulatedSea = true; break;
        case OptionKind::EmptySea: line.PopulatedSea = false; break;
        case OptionKind::SwitchOn: line.Overrides.Give(*option->Setting, 1); break;
        case OptionKind::SwitchOff: line.Overrides.Give(*option->Setting, 0); break;
        case OptionKind::Help: line.Mode = RunMode::Help; return line;
        case OptionKind::WindowId:
        case OptionKind::Number:
        case OptionKind::Delay:
        case OptionKind::Choice: break;  // these take a value
      }
      continue;
    }

    std::optional<std::string> value;
    if (spelling->Value) {
      value = std::string(*spelling->Value);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    }
    if (option->Kind == OptionKind::WindowId) {
      if (!value || !IsXWindowId(*value)) {
        return Refuse(typed + " takes an X window id (decimal, or hexadecimal after 0x), " +
                      Given(value));
      }
      line.Mode = RunMode::WindowId;
      line.PreviewHandleText = *value;
      continue;
    }
    if (option->Kind == OptionKind::Delay) {
      const std::optional<std::int64_t> micros = value ? WholeNumber(*value) : std::nullopt;
      if (!micros || *micros < 0 || *micros > MaxDelayMicroseconds) {
        return Refuse(typed + " takes a whole number of microseconds from 0 to " +
                      std::to_string(MaxDelayMicroseconds) + ", " + Given(value));
      }
      line.DelayMicroseconds = static_cast<std::int32_t>(*micros);
      continue;
    }
    if (option->Kind == OptionKind::Choice) {
      const SettingRow& setting = *option->Setting;
      const auto chosen =
          std::find_if(setting.Choices.begin(), setting.Choices.end(),
                       [&value](const SettingChoice& choice) { return value == choice.Name; });
      if (chosen == setting.Choices.end()) {
        return Refuse(typed + " takes " + ChoiceNames(setting, ", ", " or ") + ", " +
                      Given(value));
      }
      line.Overrides.Give(setting, chosen->Number);
      continue;
    }
    const SettingRange range = RangeOf(*option);
    const std::optional<std::int64_t> number = value ? WholeNumber(*value) : std::nullopt;
    if (!number || !range.Holds(*number)) {
      return Refuse(typed + " takes a whole number from " + RangeText(*option) + ", " +
                    Given(value));
    }
    line.Overrides.Give(*option->Setting, static_cast<std::int32_t>(*number));
  }
  return line;
}

}  // namespace

CommandLine ParseXScreenSaverOptions(const std::vector<std::string>& args) {
  return ParseOptions(args, 0, RunMode::Window);
}

CommandLine ParseFullScreenOptions(const std::vector<std::string>& args) {
  return ParseOptions(args, 1, RunMode::FullScreen);
}

std::string XScreenSaverUsage() {
  constexpr std::size_t MeaningColumn = 22;
  std::string text =
      "Usage: benthorix [-root | -window-id ID | -window] [OPTION]...\n"
      "       benthorix /S [SETTING]... | /P ID\n"
      "       benthorix\n"
      "\n"
      "The Benthorix underwater screensaver. With no argument it opens its settings\n"
      "dialog; /S runs it full screen over every monitor until the mouse moves or a key\n"
      "is pressed; /P ID runs it inside the X window ID. The options below are the ones\n"
      "XScreenSaver gives its hacks: the last of -root, -window-id and -window says\n"
      "where it draws (-window when none is given), and the settings given here hold\n"
      "for this run only: the stored ones stay as they are. Under -root and -window-id\n"
      "a setting not given takes its default, as for every XScreenSaver hack; under\n"
      "-window, and after /S, the stored one. After /S, the settings (from -brightness\n"
      "on) may follow.\n"
      "\n";
  for (const Option& option : Options()) {
    if (option.Meaning.empty()) continue;
    std::string left = "  -" + std::string(option.Name);
    if (!option.Placeholder.empty()) left += " " + std::string(option.Placeholder);
    left.resize(std::max(left.size() + 1, MeaningColumn), ' ');
    text += left;
    for (char c : option.Meaning) {
      text += c;
      if (c == '\n') text += std::string(MeaningColumn, ' ');
    }
    if (option.Kind == OptionKind::Number) text += " " + RangeText(option);
    text += "\n";
  }
  text +=
      "\n"
      "Every option may also be spelled with two dashes (--fps), and a value may follow\n"
      "an equals sign (--bubbles=3). The settings dialog keeps the stored settings in\n"
      "${XDG_CONFIG_HOME:-~/.config}/Quillmark/Benthorix.reg; -monitors is stored\n"
      "there as \"Monitors\"=dword:00000000 (each) or dword:00000001 (span).\n";
  return text;
}

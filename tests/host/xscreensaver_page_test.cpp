// The settings page that XScreenSaver builds from benthorix.xml: every command line it can make
// is one the program takes, its ranges are the program's own, its defaults are the settings'
// defaults (XScreenSaver leaves a value at its default out of the command line), and its
// labels are plain words.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "host/command_line.h"
#include "settings/settings_table.h"

namespace {

using Attributes = std::map<std::string, std::string>;

struct Element {
  std::string Name;
  Attributes Attrs;
};

// The page's empty elements (<number .../>, <boolean .../>, <command .../>) with their
// attributes; a page written by hand needs no more of XML than that.
std::vector<Element> ReadPage() {
  std::ifstream in(BENTHORIX_SETTINGS_PAGE);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string page = text.str();
  const std::regex elementPattern(R"(<([a-z]+)\s([^<>]*?)/>)");
  const std::regex attributePattern(R"re(([-_a-z]+)="([^"]*)")re");
  std::vector<Element> elements;
  for (std::sregex_iterator e(page.begin(), page.end(), elementPattern), end; e != end; ++e) {
    Element element{(*e)[1], {}};
    const std::string attributes = (*e)[2];
    for (std::sregex_iterator a(attributes.begin(), attributes.end(), attributePattern); a != end;
         ++a) {
      element.Attrs[(*a)[1]] = (*a)[2];
    }
    elements.push_back(element);
  }
  return elements;
}

std::vector<Element> Named(const std::vector<Element>& elements, const std::string& name) {
  std::vector<Element> found;
  for (const Element& e : elements) {
    if (e.Name == name) found.push_back(e);
  }
  return found;
}

// The command line XScreenSaver runs: the page's command, then the given options, split at
// blanks as the shell splits them.
std::vector<std::string> CommandWith(const std::vector<Element>& page, const std::string& options) {
  std::istringstream words(Named(page, "command").at(0).Attrs.at("arg") + " " + options);
  std::vector<std::string> args;
  for (std::string word; words >> word;) args.push_back(word);
  return args;
}

std::string WithValue(const Element& number, std::int64_t value) {
  std::string arg = number.Attrs.at("arg");
  return arg.replace(arg.find('%'), 1, std::to_string(value));
}

// The one override a parsed line holds, as a number (a switch as 0 or 1), and the setting's
// default.
std::pair<std::int64_t, std::int64_t> OverrideAndDefault(const SettingsOverrides& o) {
  for (const SettingRow& setting : SettingRows) {
    if (const std::optional<std::int32_t> number = o.Given(setting)) {
      return {*number, StoredNumber(setting, Settings{})};
    }
  }
  ADD_FAILURE() << "no setting was overridden";
  return {-1, -2};
}

CommandLine Parse(const std::vector<std::string>& args) {
  return ParseCommandLine(args, CommandLineStyle::WithXScreenSaverOptions);
}

TEST(XScreenSaverPage, EverySliderValueAtItsBoundsIsTakenAndBeyondThemRefused) {
  const std::vector<Element> page = ReadPage();
  const std::vector<Element> numbers = Named(page, "number");
  ASSERT_EQ(numbers.size(), 6u);
  for (const Element& number : numbers) {
    if (number.Attrs.at("id") == "delay") continue;  // not a setting: its own test below
    const std::int64_t low = std::stoll(number.Attrs.at("low"));
    const std::int64_t high = std::stoll(number.Attrs.at("high"));
    for (std::int64_t value : {low, high}) {
      const CommandLine line = Parse(CommandWith(page, WithValue(number, value)));
      EXPECT_EQ(line.Mode, RunMode::Root) << WithValue(number, value) << ": " << line.Refusal;
      EXPECT_EQ(OverrideAndDefault(line.Overrides).first, value) << WithValue(number, value);
    }
    for (std::int64_t value : {low - 1, high + 1}) {
      EXPECT_EQ(Parse(CommandWith(page, WithValue(number, value))).Mode, RunMode::Refused)
          << WithValue(number, value);
    }
    const std::int64_t byDefault = std::stoll(number.Attrs.at("default"));
    const auto [value, settingDefault] =
        OverrideAndDefault(Parse(CommandWith(page, WithValue(number, byDefault))).Overrides);
    EXPECT_EQ(value, settingDefault) << number.Attrs.at("id") << "'s default";
  }
}

TEST(XScreenSaverPage, EveryCheckBoxIsTakenAndStartsAtTheSettingsDefault) {
  const std::vector<Element> page = ReadPage();
  std::string everything;
  for (const Element& box : Named(page, "boolean")) {
    const bool setsOption = box.Attrs.contains("arg-set");
    // The option comes when the box is changed from where it starts: checked for arg-unset.
    const std::string option = box.Attrs.at(setsOption ? "arg-set" : "arg-unset");
    const CommandLine line = Parse(CommandWith(page, option));
    ASSERT_EQ(line.Mode, RunMode::Root) << option << ": " << line.Refusal;
    everything += " " + option;
    if (option == "--fps") {
      EXPECT_TRUE(line.ShowFps);
      continue;
    }
    if (option == "--empty-sea") {
      EXPECT_FALSE(line.PopulatedSea);
      continue;
    }
    const auto [value, settingDefault] = OverrideAndDefault(line.Overrides);
    EXPECT_EQ(value, setsOption ? 1 : 0) << option;
    EXPECT_EQ(settingDefault, setsOption ? 0 : 1) << option << " starts away from the default";
  }
  for (const Element& number : Named(page, "number")) {
    everything += " " + WithValue(number, std::stoll(number.Attrs.at("high")));
  }
  const CommandLine all = Parse(CommandWith(page, everything));
  EXPECT_EQ(all.Mode, RunMode::Root) << everything << ": " << all.Refusal;
}

// The Frame rate slider, as the peers' pages have it: -delay in microseconds, turned round so
// that more frames lie to the right. At its default XScreenSaver passes nothing, and the program
// keeps its own pace; anywhere else it passes a delay the program takes.
TEST(XScreenSaverPage, FrameRateSliderPassesTheDelay) {
  const std::vector<Element> page = ReadPage();
  const std::vector<Element> numbers = Named(page, "number");
  const auto delay = std::find_if(numbers.begin(), numbers.end(),
                                  [](const Element& e) { return e.Attrs.at("id") == "delay"; });
  ASSERT_NE(delay, numbers.end());
  EXPECT_EQ(delay->Attrs.at("convert"), "invert");
  EXPECT_FALSE(Parse(CommandWith(page, "")).DelayMicroseconds.has_value());
  for (const char* bound : {"low", "default", "high"}) {
    const std::int64_t value = std::stoll(delay->Attrs.at(bound));
    const CommandLine line = Parse(CommandWith(page, WithValue(*delay, value)));
    EXPECT_EQ(line.Mode, RunMode::Root) << bound << ": " << line.Refusal;
    EXPECT_EQ(line.DelayMicroseconds, value) << bound;
  }
}

// Plain words, and the ends of each slider in words, as XScreenSaver's own pages have them.
TEST(XScreenSaverPage, LabelsArePlainEnglishWithWordsAtTheSliderEnds) {
  const std::map<std::string, std::string> expected{
      {"delay", "Frame rate Low..High"},
      {"brightness", "Brightness Dim..Bright"},
      {"caterpillars", "Caterpillars None..Many"},
      {"length", "Caterpillar length Short..Long"},
      {"jellyfish", "Jellyfish Few..Many"},
      {"bubbles", "Bubbles None..Many"},
      {"populated", "Start with a populated sea"},
      {"collisions", "Caterpillars push each other apart"},
      {"lights", "Light shafts come and go"},
      {"showfps", "Show frame rate"},
  };
  std::map<std::string, std::string> labels;
  for (const Element& e : ReadPage()) {
    if (e.Name == "number") {
      labels[e.Attrs.at("id")] = e.Attrs.at("_label") + " " + e.Attrs.at("_low-label") + ".." +
                                 e.Attrs.at("_high-label");
    } else if (e.Name == "boolean") {
      labels[e.Attrs.at("id")] = e.Attrs.at("_label");
    }
  }
  EXPECT_EQ(labels, expected);
}

// Every setting the dialog holds has its control on the page: a slider passing -name N for a
// number, a check box passing -name or -no-name for a switch.
TEST(XScreenSaverPage, HoldsEverySettingOfTheDialog) {
  const std::vector<Element> page = ReadPage();
  for (const SettingRow& setting : SettingRows) {
    if (!setting.Dialog) continue;
    const std::string name = setting.Option.Name;
    const bool onPage = std::any_of(page.begin(), page.end(), [&](const Element& e) {
      const auto has = [&e](const char* attribute, const std::string& value) {
        return e.Attrs.contains(attribute) && e.Attrs.at(attribute) == value;
      };
      if (setting.Kind == SettingKind::Number) {
        return e.Name == "number" && has("arg", "--" + name + " %");
      }
      return e.Name == "boolean" && (has("arg-set", "--" + name) ||
                                     has("arg-unset", "--no-" + name));
    });
    EXPECT_TRUE(onPage) << setting.Name << " (-" << name << ") is not on the page";
  }
}

// XScreenSaver draws GL hacks only when the page says so, and the preview starts populated
// unless the box is cleared.
TEST(XScreenSaverPage, DeclaresGlAndStartsWithAPopulatedSea) {
  std::ifstream in(BENTHORIX_SETTINGS_PAGE);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(std::regex_search(text.str(), std::regex(R"(<screensaver [^>]*gl="yes")")));
  const std::vector<Element> page = ReadPage();
  EXPECT_TRUE(Parse(CommandWith(page, "")).PopulatedSea);
  EXPECT_FALSE(Parse(CommandWith(page, "--empty-sea")).PopulatedSea);
}

}  // namespace

/*
 * Moves setting values between Settings and the 32-bit numbers they are stored as, driven by the
 * rows of SettingRows. Each row holds a member pointer in a variant, and std::visit picks the
 * conversion from the member's own type, not from row.Kind. A compile-time check keeps the two in
 * agreement, so StoredNumbers can go by Kind alone.
 */
#include "settings/settings_table.h"

#include <type_traits>

namespace {

// Every row's kind is the kind its member holds.
constexpr bool KindsMatchMembers() {
  for (const SettingRow& row : SettingRows) {
    const SettingKind held = std::visit(
        [](auto member) {
          using Held = std::remove_reference_t<decltype(Settings{}.*member)>;
          if constexpr (std::is_same_v<Held, bool>) return SettingKind::Switch;
          if constexpr (std::is_enum_v<Held>) return SettingKind::Choice;
          return SettingKind::Number;
        },
        row.Member);
    if (held != row.Kind) return false;
    // Both sides are equal for a Choice without choices and for another kind that has some; either
    // fails the build.
    if ((row.Kind == SettingKind::Choice) == row.Choices.empty()) return false;
    if (row.Stored && row.Kind != SettingKind::Number) return false;
  }
  return true;
}
static_assert(KindsMatchMembers(), "a setting's kind, member, choices or stored range disagree");

}  // namespace

const SettingRow* FindSetting(std::string_view name) {
  for (const SettingRow& row : SettingRows) {
    if (name == row.Name) return &row;
  }
  return nullptr;
}

std::int32_t StoredNumber(const SettingRow& row, const Settings& settings) {
  return std::visit(
      [&settings](auto member) {
        using Held = std::remove_reference_t<decltype(settings.*member)>;
        if constexpr (std::is_same_v<Held, bool>) {
          return settings.*member ? 1 : 0;
        } else {
          return static_cast<std::int32_t>(settings.*member);
        }
      },
      row.Member);
}

void SetFromStoredNumber(const SettingRow& row, Settings& settings, std::int32_t number) {
  std::visit(
      [&](auto member) {
        using Held = std::remove_reference_t<decltype(settings.*member)>;
        if constexpr (std::is_same_v<Held, bool>) {
          settings.*member = number != 0;
        } else if constexpr (std::is_enum_v<Held>) {
          // The default goes in first, so a number that matches no choice replaces the old value
          // instead of leaving it.
          settings.*member = Settings{}.*member;
          for (const SettingChoice& choice : row.Choices) {
            if (choice.Number == number) settings.*member = static_cast<Held>(number);
          }
        } else {
          // Not brought into the row's range here: a MaxDlWezy of 20 would be kept, leaving a
          // newborn caterpillar RandInt(0) to draw from.
          settings.*member = number;
        }
      },
      row.Member);
}

SettingRange StoredNumbers(const SettingRow& row) {
  if (row.Kind == SettingKind::Switch) return {0, 1};
  // The stored range wins over the dialog's: MaxRobakow gives 0..300, not 1..100.
  if (row.Stored) return *row.Stored;
  if (row.Dialog) return row.Dialog->Range;
  return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
}

std::string DialogSettingNames() {
  std::string names;
  for (const SettingRow& row : SettingRows) {
    if (!row.Dialog) continue;
    if (!names.empty()) names += ", ";
    names += row.Name;
  }
  return names;
}

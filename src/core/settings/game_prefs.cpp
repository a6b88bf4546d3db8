#include "core/settings/game_prefs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>

#include "core/settings/app_monitor.h"
#include "core/text/string_utility.h"
#include "core/time/timer_heap.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/base/json.h"
#include "engine/base/numbers.h"
#include "engine/base/string_map.h"
#include "engine/io/preferences.h"
#include "engine/io/value_set.h"

namespace vostrel {
namespace {

using Text = GamePrefs::Text;

constexpr int kSaveDelayMillisecond = 500;

struct Group {
  ValueSet values;
  /// Not 0 exactly while a save is pending.
  int saveTimer = 0;
};

struct HeldGroups : std::map<std::string, Group, std::less<>> {
  // Plain keys need none of this: the store saves itself at the same moments.
  HeldGroups() {
    AppMonitor::OnAppQuit().Add(&GamePrefs::SaveAll);
    AppMonitor::OnAppPause().Add([](bool paused) {
      if (paused) GamePrefs::SaveAll();
    });
  }
};

HeldGroups& Groups() { return Immortal<HeldGroups>(); }

Group* FindHeld(Text field) { return FindOrNull(Groups(), field); }

Group* FindOrLoad(Text field) {
  GamePrefs::LoadField(field);
  return FindHeld(field);
}

void CancelSave(Group& group) { StaticTimerHeap::RemoveTimer(std::exchange(group.saveTimer, 0)); }

void ScheduleSave(Text field, Group& group) {
  CancelSave(group);
  group.saveTimer =
      StaticTimerHeap::AddMillisecondTimer(kSaveDelayMillisecond, 0, &GamePrefs::SaveField, std::string(field));
}

bool StoreIfPending(Text field, Group& group) {
  if (group.saveTimer == 0) return false;
  CancelSave(group);
  Preferences::Set(field, group.values.ToJson());
  return true;
}

void SetInGroup(Text field, Text key, const ValueSet::Value& value) {
  Group* group = FindOrLoad(field);
  if (group) {
    group->values.Set(key, value);
  } else {
    // The name is the key of the coming save, which has nobody to report a bad one to.
    ValueSet().Set(field, 0);
    Group made;
    made.values.Set(key, value);
    group = &Groups().emplace(field, std::move(made)).first->second;
  }
  ScheduleSave(field, *group);
}

const ValueSet::Value* FindInGroup(Text field, Text key) {
  const Group* group = FindOrLoad(field);
  return group ? group->values.Find(key) : nullptr;
}

std::string ToText(const ValueSet::Value& value) {
  if (const auto* number = std::get_if<int>(&value)) return Format("{0}", *number);
  if (const auto* number = std::get_if<double>(&value)) {
    // A whole number has all its digits. Any other that a float holds reads as one of an older store always did.
    constexpr double kWholeDoubles = 9007199254740992.0;
    if (std::trunc(*number) == *number && std::abs(*number) <= kWholeDoubles)
      return Format("{0}", static_cast<int64_t>(*number));
    const float single = ValueSet::ToFloat(*number);
    return single == *number ? Format("{0}", single) : Format("{0}", *number);
  }
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return std::get<ValueSet::Foreign>(value).json;
}

/// A number is rounded or narrowed as a plain key's is; a text must spell a number of the kind asked for.
template <class Number>
Number Convert(Text field, Text key, const ValueSet::Value& value) {
  double number = 0;
  if (const auto* whole = std::get_if<int>(&value)) {
    number = *whole;
  } else if (const auto* real = std::get_if<double>(&value)) {
    number = *real;
  } else if (Number converted{}; StringUtility::TryConvert(ToText(value), converted)) {
    return converted;
  } else {
    throw std::invalid_argument(
        Format("\"{0}\" of the field \"{1}\" cannot be read as {2}", key, field, TypeName<Number>()));
  }
  if constexpr (std::is_same_v<Number, int>) {
    return ValueSet::RoundToInt(number);
  } else if constexpr (std::is_same_v<Number, float>) {
    return ValueSet::ToFloat(number);
  } else {
    return number;
  }
}

template <class Number>
Number GetFromGroup(Text field, Text key, Number defaultValue) {
  const auto* value = FindInGroup(field, key);
  return value ? Convert<Number>(field, key, *value) : defaultValue;
}

bool IsInt(double value) { return SaturatingInt(value) == value; }

}  // namespace

void GamePrefs::Set(Text key, int value) { Preferences::Set(key, value); }

void GamePrefs::Set(Text key, float value) { Preferences::Set(key, value); }

void GamePrefs::Set(Text key, double value) { Preferences::Set(key, value); }

void GamePrefs::Set(Text key, Text value) { Preferences::Set(key, value); }

int GamePrefs::GetInt(Text key, int defaultValue) { return Preferences::GetInt(key, defaultValue); }

float GamePrefs::GetFloat(Text key, float defaultValue) { return Preferences::GetFloat(key, defaultValue); }

double GamePrefs::GetDouble(Text key, double defaultValue) { return Preferences::GetDouble(key, defaultValue); }

std::string GamePrefs::GetString(Text key, Text defaultValue) { return Preferences::GetString(key, defaultValue); }

void GamePrefs::Delete(Text key) { Preferences::Delete(key); }

void GamePrefs::Set(Text field, Text key, int value) { SetInGroup(field, key, value); }

void GamePrefs::Set(Text field, Text key, float value) { SetInGroup(field, key, static_cast<double>(value)); }

void GamePrefs::Set(Text field, Text key, double value) { SetInGroup(field, key, value); }

void GamePrefs::Set(Text field, Text key, Text value) { SetInGroup(field, key, std::string(value)); }

int GamePrefs::GetInt(Text field, Text key, int defaultValue) { return GetFromGroup(field, key, defaultValue); }

float GamePrefs::GetFloat(Text field, Text key, float defaultValue) { return GetFromGroup(field, key, defaultValue); }

double GamePrefs::GetDouble(Text field, Text key, double defaultValue) {
  return GetFromGroup(field, key, defaultValue);
}

std::string GamePrefs::GetString(Text field, Text key, Text defaultValue) {
  const auto* value = FindInGroup(field, key);
  return value ? ToText(*value) : std::string(defaultValue);
}

void GamePrefs::Delete(Text field, Text key) {
  if (Group* group = FindOrLoad(field); group && group->values.Erase(key)) ScheduleSave(field, *group);
}

void GamePrefs::LoadField(Text field) {
  if (FindHeld(field) || !Preferences::HasKey(field)) return;
  try {
    Groups().emplace(field, Group{ValueSet::Parse(Preferences::GetString(field, ""))});
  } catch (const DataError&) {
    throw DataError(Format("what is stored under the field \"{0}\" is not a JSON object", field));
  }
}

void GamePrefs::SaveField(Text field) {
  if (Group* group = FindHeld(field); group && StoreIfPending(field, *group)) Preferences::Save();
}

void GamePrefs::DeleteField(Text field) {
  if (auto held = Groups().extract(std::string(field))) CancelSave(held.mapped());
  Preferences::Delete(field);
}

void GamePrefs::SaveAll() {
  for (auto& [field, group] : Groups()) StoreIfPending(field, group);
  Preferences::Save();
}

void GamePrefs::DeleteAll() {
  Preferences::DeleteAll();
  for (auto& [field, group] : Groups()) group.values = {};
}

void SaveHelper::SetNumber(Text key, double value) { IsInt(value) ? Set(key, SaturatingInt(value)) : Set(key, value); }

void SaveHelper::SetNumber(Text field, Text key, double value) {
  IsInt(value) ? Set(field, key, SaturatingInt(value)) : Set(field, key, value);
}

}  // namespace vostrel

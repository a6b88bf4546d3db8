/*
 * Keeps one store for the process: a path, the values and a mark for unsaved changes. The file is
 * read when a value is first asked for or changed, and a file that cannot be used is moved out of
 * the way so that the run goes on with an empty set. Edits touch memory and set the mark; saving
 * writes the whole set and clears the mark once the write has succeeded.
 */
#include "engine/io/preferences.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/base/engine_log.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/base/json.h"
#include "engine/base/signal.h"
#include "engine/io/value_set.h"
#include "engine/loop/application.h"
#include "engine/loop/frame.h"

namespace vostrel {
namespace {

// Building the store registers the saves on pause and quit, so they are in place before the first
// value can change.
struct Store {
  Store() {
    Application::pausing().Add(&Preferences::Save);
    AddFrameHook(FramePhase::Quit, &Preferences::Save);
  }

  std::string path;
  // Empty means not read yet, which differs from a set that was read and holds nothing.
  std::optional<ValueSet> values;
  bool changed = false;
};

void SetAside(Store& store, std::string_view problem) {
  std::string aside = store.path + ".damaged";
  // Earlier damaged files are kept: the names tried are ".damaged", then ".damaged2", ".damaged3"
  // and so on.
  for (int n = 2; KindAt(aside) != PathKind::Missing; ++n) aside = Format("{0}.damaged{1}", store.path, n);
  // A rename moves a link itself, never what it leads to.
  if (std::rename(store.path.c_str(), aside.c_str()) == 0) {
    EngineLog::Error(Format("The preferences are damaged ({0}) and were set aside as {1}", problem, aside));
  } else {
    EngineLog::Error(Format("The preferences in {0} are damaged ({1}); this run saves none", store.path, problem));
    // Without a path `Save` gives up early, so the damaged file that could not be moved is not
    // overwritten.
    store.path.clear();
  }
}

std::string_view KindProblem(PathKind kind) {
  if (kind == PathKind::Folder) return "a folder";
  return kind == PathKind::Link ? "a symbolic link" : "a FIFO, socket or device";
}

ValueSet Load(Store& store) {
  // The kind is checked before anything is opened, because opening a FIFO could block.
  const PathKind kind = KindAt(store.path);
  if (kind == PathKind::Missing) return {};
  if (kind != PathKind::File) {
    SetAside(store, KindProblem(kind));
    return {};
  }
  const std::optional<std::string> text = ReadFile(store.path, Links::Refuse, Preferences::kMostBytes);
  try {
    if (text) return ValueSet::Parse(*text);
  } catch (const DataError&) {
    // The parser's own text would quote stored values into a log that can be uploaded.
  }
  std::error_code unknown;
  // On an error `file_size` returns the largest value, which would pass for a large file; hence
  // the test of `unknown` after it.
  const bool isLarge = std::filesystem::file_size(store.path, unknown) > Preferences::kMostBytes && !unknown;
  // Text that parsed has already been returned, so having text here means that parsing failed.
  SetAside(store, text      ? "not a JSON object"
                  : isLarge ? Format("larger than {0} MiB", Preferences::kMostBytes >> 20)
                            : "unreadable");
  return {};
}

ValueSet& Values() {
  auto& store = Immortal<Store>();
  // The result is kept even when loading failed, so the damage is handled and logged once per
  // `SetFile`.
  if (!store.values) store.values = Load(store);
  return *store.values;
}

// The mark is set before the edit, so a `Set` that throws or a `Delete` of a missing key still
// leads to a write.
ValueSet& ValuesToChange() {
  Immortal<Store>().changed = true;
  return Values();
}

// Null for a missing key and also for a value of another kind, which lets the getters try one kind
// after the other.
template <class Kind>
const Kind* Find(std::string_view key) {
  return std::get_if<Kind>(Values().Find(key));
}

}  // namespace

// Unsaved changes of the former store are dropped, so call `Save` first to keep them.
void Preferences::SetFile(std::string path) {
  auto& store = Immortal<Store>();
  store.path = std::move(path);
  store.values.reset();
  store.changed = false;
}

void Preferences::Set(std::string_view key, int value) { ValuesToChange().Set(key, value); }

// Widening is exact, so `GetFloat` returns the very float that was set.
void Preferences::Set(std::string_view key, float value) { Set(key, static_cast<double>(value)); }

void Preferences::Set(std::string_view key, double value) { ValuesToChange().Set(key, value); }

void Preferences::Set(std::string_view key, std::string_view value) { ValuesToChange().Set(key, std::string(value)); }

int Preferences::GetInt(std::string_view key, int defaultValue) {
  if (const auto* value = Find<int>(key)) return *value;
  // 2.5 gives 2 and 3.5 gives 4.
  if (const auto* value = Find<double>(key)) return ValueSet::RoundToInt(*value);
  return defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  if (const auto* value = Find<double>(key)) return ValueSet::ToFloat(*value);
  if (const auto* value = Find<int>(key)) return static_cast<float>(*value);
  return defaultValue;
}

double Preferences::GetDouble(std::string_view key, double defaultValue) {
  if (const auto* value = Find<double>(key)) return *value;
  if (const auto* value = Find<int>(key)) return *value;
  return defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  const auto* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

// Also true for a member of a foreign kind, such as a JSON list, for which the getters return
// their defaults.
bool Preferences::HasKey(std::string_view key) { return Values().Find(key) != nullptr; }

void Preferences::Delete(std::string_view key) { ValuesToChange().Erase(key); }

// Foreign members go too; the file keeps its old content until the next save.
void Preferences::DeleteAll() { ValuesToChange() = {}; }

bool Preferences::Save() {
  auto& store = Immortal<Store>();
  // With nothing to write this succeeds, even without a path.
  if (!store.changed) return true;
  if (store.path.empty()) return false;
  const std::string json = Values().ToJson();
  // A file that a start would not read back would lose every value at once.
  if (json.size() > kMostBytes) {
    EngineLog::Error(
        Format("The preferences were not saved: they take {0} bytes, more than the {1} MiB that a start "
               "reads",
               json.size(), kMostBytes >> 20));
    return false;
  }
  try {
    WriteFileAtomically(store.path, json);
    store.changed = false;
  } catch (const std::system_error& error) {
    EngineLog::Error(Format("The preferences were not saved: {0}", error.what()));
  }
  // Still marked after a failed write, which gives false here and makes the next call try again.
  return !store.changed;
}

}  // namespace vostrel

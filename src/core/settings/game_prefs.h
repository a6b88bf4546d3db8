#pragma once

#include <string>
#include <string_view>

namespace vostrel {

/// Stored settings and choices. Main thread only.
///
/// A plain key goes straight to the preference store. A field is a named group of keys, held in memory and stored as
/// one JSON text 500 ms after its last change, or when the application pauses or quits.
/// `Set` throws for a value that JSON cannot hold, and changes nothing.
class GamePrefs {
 public:
  using Text = std::string_view;

  static void Set(Text key, int value);
  static void Set(Text key, float value);
  static void Set(Text key, double value);
  static void Set(Text key, Text value);
  /// Ints and reals convert to one another, an int past its range to its nearest end; a key of any other kind gives
  /// the default.
  static int GetInt(Text key, int defaultValue);
  static float GetFloat(Text key, float defaultValue);
  static double GetDouble(Text key, double defaultValue);
  static std::string GetString(Text key, Text defaultValue);
  static void Delete(Text key);

  /// These throw when the text stored under `field` is not a JSON object.
  static void Set(Text field, Text key, int value);
  static void Set(Text field, Text key, float value);
  static void Set(Text field, Text key, double value);
  static void Set(Text field, Text key, Text value);
  /// The value is converted to the kind asked for (halves round to even, an int past its range to its nearest end),
  /// and one that cannot be throws.
  static int GetInt(Text field, Text key, int defaultValue);
  static float GetFloat(Text field, Text key, float defaultValue);
  static double GetDouble(Text field, Text key, double defaultValue);
  static std::string GetString(Text field, Text key, Text defaultValue);
  static void Delete(Text field, Text key);

  static void LoadField(Text field);
  /// Writes the field now, if a save of it is pending.
  static void SaveField(Text field);
  /// Removes the field from the store and from memory, with its pending save.
  static void DeleteField(Text field);

  static void SaveAll();
  /// Removes every key, whoever stored it, and empties the fields in memory.
  static void DeleteAll();
};

/// The preferences as the scripts and the sound service name them.
class SaveHelper : public GamePrefs {
 public:
  /// For a script's number: a whole one that fits 32 bits is stored as an int, any other as the double it is.
  static void SetNumber(Text key, double value);
  static void SetNumber(Text field, Text key, double value);
};

}  // namespace vostrel

#pragma once

#include <string>
#include <string_view>

namespace vostrel {

/// The persistent store of int, float and text values in one key space. Main thread only.
/// Changes reach the disk with `Save`, and when the application pauses or quits.
class Preferences {
 public:
  /// Names the store's file, which is read on first use. Without one the values last as long as the process.
  static void SetFile(std::string path);

  /// A value that JSON cannot hold throws, and changes nothing.
  static void Set(std::string_view key, int value);
  static void Set(std::string_view key, float value);
  static void Set(std::string_view key, std::string_view value);

  /// Ints and floats convert to one another (halves round to even); a text and a number do not.
  static int GetInt(std::string_view key, int defaultValue);
  static float GetFloat(std::string_view key, float defaultValue);
  static std::string GetString(std::string_view key, std::string_view defaultValue);

  static bool HasKey(std::string_view key);
  static void Delete(std::string_view key);
  static void DeleteAll();

  /// Replaces the file in one step, so a kill leaves the old values or the new ones.
  /// A failure is an error line and false; the next call tries again.
  static bool Save();
};

}  // namespace vostrel

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vostrel {

/// The persistent store of int, real and text values in one key space. Main thread only.
/// Changes reach the disk with `Save`, and when the application pauses or quits.
class Preferences {
 public:
  /// A larger file is damaged, and a larger store is not saved, so that reading it back stays small.
  static constexpr uint64_t kMostBytes = uint64_t{8} << 20;

  /// Names the store's file, which is read on first use. Without one the values last as long as the process. Anything
  /// there but a plain file, a link included, is damaged: a damaged file is renamed to "<file>.damaged" and the store
  /// starts empty.
  static void SetFile(std::string path);

  /// A value that JSON cannot hold throws, and changes nothing.
  static void Set(std::string_view key, int value);
  static void Set(std::string_view key, float value);
  static void Set(std::string_view key, double value);
  static void Set(std::string_view key, std::string_view value);

  /// Ints and reals convert to one another (halves round to even, and past the ends of an int or a float the nearest
  /// end or an infinity); a text and a number do not.
  static int GetInt(std::string_view key, int defaultValue);
  static float GetFloat(std::string_view key, float defaultValue);
  static double GetDouble(std::string_view key, double defaultValue);
  static std::string GetString(std::string_view key, std::string_view defaultValue);

  static bool HasKey(std::string_view key);
  static void Delete(std::string_view key);
  static void DeleteAll();

  /// Replaces the file in one step, so a kill leaves the old values or the new ones.
  /// A failure is an error line and false; the next call tries again.
  static bool Save();
};

}  // namespace vostrel

#pragma once

#include <optional>
#include <variant>
#include <vector>

namespace vostrel {

/// A range of values, both ends included.
struct ValueRang {
  int start = 0;
  int end = 0;

  bool operator==(const ValueRang&) const = default;
};

/// What a slice is registered under: a type number or a range of values.
using SliceKey = std::variant<int, ValueRang>;

/// A slice of a table file by byte positions, both ends included.
struct FilePos {
  int startPos = 0;
  int endPos = 0;
  SliceKey key;
};

enum class EMConfigSpliteType { SPLITE_TYPE = 1, SPLITE_VALUE = 2 };

/// The slices of a table that `TabConfReader` reads piece by piece, and which of them are still unread.
class ConfigSplitInfo {
 public:
  /// Only slices of this kind count as read or unread.
  explicit ConfigSplitInfo(EMConfigSpliteType splitType) : _splitType(splitType) {}

  /// Throws `std::invalid_argument` for a type that is registered already.
  void AddTypeRang(int type, int startPos, int endPos);
  void AddValueRang(int startValue, int endValue, int startPos, int endPos);

  std::optional<FilePos> GetPosByType(int type) const;
  /// The slice of the first registered range that holds `value`.
  std::optional<FilePos> GetPosByValue(int value) const;

  /// The oldest unread slice, which counts as read from now on.
  std::optional<FilePos> GetUnreadPos();
  bool IsAllReaded() const { return _unread.empty(); }
  void HasRead(const SliceKey& key);

 private:
  void Add(const FilePos& slice, EMConfigSpliteType kind);

  EMConfigSpliteType _splitType;
  std::vector<FilePos> _slices;
  std::vector<FilePos> _unread;
};

}  // namespace vostrel

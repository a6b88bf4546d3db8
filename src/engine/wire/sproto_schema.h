#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vostrel {

struct SprotoType {
  struct Field {
    enum class Kind { Integer, Boolean, String, Double, Structure };

    std::string name;
    int tag = 0;
    Kind kind = Kind::Structure;
    bool isArray = false;
    /// An integer with decimal places travels multiplied by this.
    double multiplier = 1;
    const SprotoType* structure = nullptr;
    /// With a key, an array of structures is a map: to the elements, or else to their `mapped` field.
    const Field* key = nullptr;
    const Field* mapped = nullptr;
  };

  /// Null for a tag that it does not have.
  const Field* FindField(int tag) const;

  std::string name;
  /// By rising tag.
  std::vector<Field> fields;
};

struct SprotoProtocol {
  std::string name;
  int tag = 0;
  const SprotoType* request = nullptr;
  const SprotoType* response = nullptr;
  /// Declared to be answered with no body, which is not the same as having no answer.
  bool isAnsweredEmpty = false;
};

/// A compiled schema, checked whole: every index and key in it leads somewhere.
class SprotoSchema {
 public:
  /// Throws `WireError`.
  explicit SprotoSchema(std::string_view compiled);
  SprotoSchema(const SprotoSchema&) = delete;
  SprotoSchema& operator=(const SprotoSchema&) = delete;

  /// Each gives null when there is none.
  const SprotoType* FindType(std::string_view name) const;
  const SprotoProtocol* FindProtocol(std::string_view name) const;
  const SprotoProtocol* FindProtocol(int tag) const;

 private:
  std::vector<SprotoType> _types;
  std::vector<SprotoProtocol> _protocols;
};

}  // namespace vostrel

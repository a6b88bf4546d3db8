#include "engine/wire/sproto_schema.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/wire/sproto.h"

namespace vostrel {
namespace {

using Field = SprotoType::Field;

constexpr int kMostDecimalPlaces = 18;

/// One of the schema's own structures, whose tags are all small.
class Record {
 public:
  explicit Record(std::string_view bytes) {
    for (SprotoReader reader(bytes); const auto field = reader.Next();) {
      if (field->tag() < std::ssize(_fields)) _fields[field->tag()] = field;
    }
  }

  bool Has(int tag) const { return _fields[tag].has_value(); }
  bool Flag(int tag) const { return Has(tag) && Get(tag).AsBoolean(); }
  std::string Name() const { return std::string(Get(0).AsItem()); }
  std::vector<std::string_view> List(int tag) const {
    return Has(tag) ? Get(tag).AsItems() : std::vector<std::string_view>();
  }
  int Number(int tag, int64_t largest) const {
    const int64_t number = Get(tag).AsInteger();
    if (number < 0 || number > largest) throw WireError("a number in the schema is out of range");
    return static_cast<int>(number);
  }

 private:
  const SprotoField& Get(int tag) const {
    if (!Has(tag)) throw WireError("the schema lacks a value");
    return *_fields[tag];
  }

  std::array<std::optional<SprotoField>, 7> _fields;
};

const SprotoType* TypeAt(const Record& record, int tag, const std::vector<SprotoType>& types) {
  return &types[record.Number(tag, std::ssize(types) - 1)];
}

Field ReadField(const Record& record, const std::vector<SprotoType>& types) {
  Field field{.name = record.Name(), .tag = record.Number(3, SprotoWriter::kLargestTag), .isArray = record.Flag(4)};
  if (record.Has(1)) {
    field.kind = static_cast<Field::Kind>(record.Number(1, static_cast<int>(Field::Kind::Double)));
  } else {
    field.structure = TypeAt(record, 2, types);
  }
  if (field.kind == Field::Kind::Integer && record.Has(2)) {
    field.multiplier = std::pow(10.0, record.Number(2, kMostDecimalPlaces));
  }
  return field;
}

void ReadKey(Field& field, const Record& record) {
  if (!record.Has(5)) return;
  if (field.isArray && field.structure)
    field.key = field.structure->FindField(record.Number(5, SprotoWriter::kLargestTag));
  if (!field.key || field.key->isArray || field.key->structure) throw WireError("a map has no plain key");
  if (!record.Flag(6)) return;
  const std::vector<Field>& pair = field.structure->fields;
  if (pair.size() != 2) throw WireError("a map's element is no pair");
  field.mapped = &pair[field.key == &pair[0] ? 1 : 0];
}

template <class T, class Key, class Wanted>
const T* FindBy(const std::vector<T>& items, Key T::*key, const Wanted& wanted) {
  const auto found = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.*key == wanted; });
  return found == items.end() ? nullptr : &*found;
}

}  // namespace

const Field* SprotoType::FindField(int tag) const {
  const auto found = std::partition_point(fields.begin(), fields.end(), [=](const Field& f) { return f.tag < tag; });
  return found != fields.end() && found->tag == tag ? &*found : nullptr;
}

SprotoSchema::SprotoSchema(std::string_view compiled) {
  const Record schema(compiled);
  const std::vector<std::string_view> types = schema.List(0);
  _types.resize(types.size());
  for (size_t i = 0; i < types.size(); ++i) {
    const Record type(types[i]);
    _types[i].name = type.Name();
    std::vector<Field>& fields = _types[i].fields;
    for (const std::string_view bytes : type.List(1)) {
      Field field = ReadField(Record(bytes), _types);
      if (!fields.empty() && field.tag <= fields.back().tag) throw WireError("a type's tags do not rise");
      fields.push_back(std::move(field));
    }
  }
  // A key lies in another type, which may come later.
  for (size_t i = 0; i < types.size(); ++i) {
    auto field = _types[i].fields.begin();
    for (const std::string_view bytes : Record(types[i]).List(1)) ReadKey(*field++, Record(bytes));
  }
  for (const std::string_view bytes : schema.List(1)) {
    const Record protocol(bytes);
    _protocols.push_back({protocol.Name(), protocol.Number(1, std::numeric_limits<int>::max()),
                          protocol.Has(2) ? TypeAt(protocol, 2, _types) : nullptr,
                          protocol.Has(3) ? TypeAt(protocol, 3, _types) : nullptr, protocol.Flag(4)});
  }
}

const SprotoType* SprotoSchema::FindType(std::string_view name) const {
  return FindBy(_types, &SprotoType::name, name);
}

const SprotoProtocol* SprotoSchema::FindProtocol(std::string_view name) const {
  return FindBy(_protocols, &SprotoProtocol::name, name);
}

const SprotoProtocol* SprotoSchema::FindProtocol(int tag) const {
  return FindBy(_protocols, &SprotoProtocol::tag, tag);
}

}  // namespace vostrel

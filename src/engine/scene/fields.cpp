/*
 * Turns JSON into stored fields, and copies such fields from one object to another of the same
 * type. `FieldList` keeps a name, an untyped address and a table of operations for each field, so
 * `Read`, `CopyFrom` and `Remap` work without knowing the types. The `ReadField` overloads convert
 * the values and hand the context down to where references are looked up. A list holds bare
 * addresses, so it must not outlive the object that filled it.
 */
#include "engine/scene/fields.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/base/format.h"

namespace vostrel {
namespace {

template <size_t N>
std::array<float, N> ReadNumbers(const JsonView& json) {
  std::array<float, N> numbers;
  // The array overload refuses a list whose length is not N, so no element stays unset. Numbers
  // ignore the context, hence the empty one.
  ReadField(numbers, json, {});
  return numbers;
}

}  // namespace

std::shared_ptr<Asset> FieldContext::FindAsset(const JsonView& reference) const {
  if (!assets) reference.Fail("no asset can be named here");
  return assets->Resolve(reference);
}

SceneObject* FieldContext::FindObject(const JsonView& path) const {
  if (!object) path.Fail("no object can be named here");
  std::string_view rest = path.AsString();
  Transform* at = rest.starts_with('/') ? object->transform()->root() : object->transform();
  // For "../Handle" the first step is "..", which moves to the parent and leaves "Handle" to be
  // looked up there. An empty path gives the object itself. A step that leads nowhere ends the
  // loop.
  while (at && !rest.empty()) {
    const std::string_view step = rest.substr(0, rest.find('/'));
    // The last step has no slash after it, so the count is capped: for "Handle" 6 characters go,
    // not 7.
    rest.remove_prefix(std::min(step.size() + 1, rest.size()));
    if (step != ".") at = step == ".." ? at->parent() : at->Find(step);
  }
  if (!at) path.Fail(Format("there is no object \"{0}\"", path.AsString()));
  return at->object();
}

Tracked* CopyMap::Find(Tracked* original) const {
  // The binary search needs `_pairs` sorted by the same `std::less`, which orders unrelated
  // pointers where `<` need not. Null is in no pair and stays null.
  const auto found = std::lower_bound(_pairs.begin(), _pairs.end(), original,
                                      [](const auto& pair, Tracked* key) { return std::less()(pair.first, key); });
  return found != _pairs.end() && found->first == original ? found->second : original;
}

void FieldList::Add(std::string_view name, void* value, const Operations& operations) {
  _fields.push_back({name, value, &operations});
}

void FieldList::Read(const JsonView& json, const FieldContext& context,
                     std::initializer_list<std::string_view> otherKeys) const {
  for (const auto& member : json.Members()) {
    const auto field = std::find_if(_fields.begin(), _fields.end(), [&](auto& f) { return f.name == member.first; });
    if (field != _fields.end()) {
      // Fields are written as they are met, so an error further on leaves the earlier ones
      // changed.
      field->operations->read(field->value, member.second, context);
    } else if (std::find(otherKeys.begin(), otherKeys.end(), member.first) == otherKeys.end()) {
      member.second.Fail("there is no such field");
    }
  }
}

void FieldList::CopyFrom(const FieldList& original) const {
  // Pairs the fields by position, not by name, so both lists need the same order.
  for (size_t i = 0; i < _fields.size(); ++i) _fields[i].operations->copy(_fields[i].value, original._fields[i].value);
}

void FieldList::Remap(const CopyMap& map) const {
  for (const Field& field : _fields) field.operations->remap(field.value, map);
}

void ReadField(bool& value, const JsonView& json, const FieldContext&) { value = json.AsBool(); }
void ReadField(int32_t& value, const JsonView& json, const FieldContext&) { value = json.AsInt(); }
void ReadField(float& value, const JsonView& json, const FieldContext&) { value = json.AsFloat(); }
void ReadField(std::string& value, const JsonView& json, const FieldContext&) { value = json.AsString(); }

void ReadField(Vector2& value, const JsonView& json, const FieldContext&) {
  const auto [x, y] = ReadNumbers<2>(json);
  value = {x, y};
}

void ReadField(Vector3& value, const JsonView& json, const FieldContext&) {
  const auto [x, y, z] = ReadNumbers<3>(json);
  value = {x, y, z};
}

void ReadField(Vector4& value, const JsonView& json, const FieldContext&) {
  const auto [x, y, z, w] = ReadNumbers<4>(json);
  value = {x, y, z, w};
}

void ReadField(Quaternion& value, const JsonView& json, const FieldContext&) {
  const auto [x, y, z] = ReadNumbers<3>(json);
  value = Quaternion::Euler({x, y, z});
}

void ReadField(Rect& value, const JsonView& json, const FieldContext&) {
  const auto [x, y, width, height] = ReadNumbers<4>(json);
  value = {x, y, width, height};
}

void ReadField(Color& value, const JsonView& json, const FieldContext&) {
  if (json.IsString()) {
    const std::optional<Color> color = ParseColor(json.AsString());
    if (!color) json.Fail("expected a colour such as \"#RRGGBB\"");
    value = *color;
  } else if (json.Items().size() == 3) {
    const auto [r, g, b] = ReadNumbers<3>(json);
    value = {r, g, b, 1};
  } else {
    const auto [r, g, b, a] = ReadNumbers<4>(json);
    value = {r, g, b, a};
  }
}

void ReadField(Color32& value, const JsonView& json, const FieldContext& context) {
  Color color;
  ReadField(color, json, context);
  value = ToColor32(color);
}

int ReadEnumerator(const JsonView& json, std::span<const EnumEntry> entries) {
  std::string names;
  for (const EnumEntry& entry : entries) {
    if (json.IsString() ? entry.name() == json.AsString() : entry.value == json.AsInt()) return entry.value;
  }
  // Reached only when nothing matched. An unlisted number fails as well, so the enum overload of
  // `ReadField` casts only listed values.
  for (const EnumEntry& entry : entries) names.append(names.empty() ? "" : ", ").append(entry.name());
  json.Fail("expected one of " + names);
}

}  // namespace vostrel

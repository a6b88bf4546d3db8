#pragma once

// Stored fields. A component, or a plain struct inside one, lists them once:
//
//     void Slider::Fields(FieldList& fields) {
//       Selectable::Fields(fields);
//       fields("value", _value);
//       fields("handle", _handle);
//     }
//
// A field is a boolean, number, text, enumeration, vector, rotation, colour or rectangle; a `Weak` to an object or
// component of the same template; a `shared_ptr` to an asset; a struct with `Fields`; or a vector, array, optional or
// text-keyed map of these. Any other type joins in with a `ReadField` overload of its own.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/names.h"
#include "engine/math/color.h"
#include "engine/scene/asset.h"
#include "engine/scene/scene_object.h"

namespace vostrel {

/// Finds the asset that a reference in JSON names. A reference that leads nowhere throws through `JsonView::Fail`;
/// one whose asset is merely out of reach for now may give null.
class AssetResolver {
 public:
  virtual std::shared_ptr<Asset> Resolve(const JsonView& reference) = 0;

 protected:
  ~AssetResolver() = default;
};

/// What references are read against. Without `assets` or `object`, references of that kind are errors.
struct FieldContext {
  AssetResolver* assets = nullptr;
  SceneObject* object = nullptr;

  std::shared_ptr<Asset> FindAsset(const JsonView& reference) const;
  /// A path from `object` in which "." is itself and ".." the parent; one that begins with "/" starts at the root.
  SceneObject* FindObject(const JsonView& path) const;
};

/// Leads from the objects and components of an original to those of its copy. Anything else maps to itself.
class CopyMap {
 public:
  template <class T>
  T* operator()(T* original) const {
    return static_cast<T*>(Find(original));
  }

 private:
  friend class ObjectBuilder;

  Tracked* Find(Tracked* original) const;

  std::vector<std::pair<Tracked*, Tracked*>> _pairs;  // sorted
};

class FieldList {
 public:
  template <class T>
  void operator()(std::string_view name, T& value);

  /// Fills the listed fields from an object's members, and leaves those that it lacks. A member that is neither a field
  /// nor among `otherKeys` is an error, since it is most likely misspelt.
  void Read(const JsonView& json, const FieldContext& context,
            std::initializer_list<std::string_view> otherKeys = {}) const;
  /// `original` must have been listed by the same type.
  void CopyFrom(const FieldList& original) const;
  void Remap(const CopyMap& map) const;
  void Clear() { _fields.clear(); }

 private:
  struct Operations {
    void (*read)(void* value, const JsonView&, const FieldContext&);
    void (*copy)(void* value, const void* original);
    void (*remap)(void* value, const CopyMap&);
  };
  struct Field {
    std::string_view name;
    void* value;
    const Operations* operations;
  };

  void Add(std::string_view name, void* value, const Operations& operations);

  std::vector<Field> _fields;
};

template <class T>
concept HasFields = requires(T& value, FieldList& fields) { value.Fields(fields); };

template <HasFields T>
FieldList FieldsOf(T& value) {
  FieldList fields;
  value.Fields(fields);
  return fields;
}

/// Vectors and rectangles are lists of numbers. A rotation is three Euler angles; a colour is "#RRGGBB[AA]", or three
/// or four numbers from 0 to 1.
void ReadField(bool& value, const JsonView& json, const FieldContext&);
void ReadField(int32_t& value, const JsonView& json, const FieldContext&);
void ReadField(float& value, const JsonView& json, const FieldContext&);
void ReadField(std::string& value, const JsonView& json, const FieldContext&);
void ReadField(Vector2& value, const JsonView& json, const FieldContext&);
void ReadField(Vector3& value, const JsonView& json, const FieldContext&);
void ReadField(Vector4& value, const JsonView& json, const FieldContext&);
void ReadField(Quaternion& value, const JsonView& json, const FieldContext&);
void ReadField(Rect& value, const JsonView& json, const FieldContext&);
void ReadField(Color& value, const JsonView& json, const FieldContext&);
void ReadField(Color32& value, const JsonView& json, const FieldContext&);

/// An enumerator's name, or its number.
int ReadEnumerator(const JsonView& json, std::span<const EnumEntry> entries);

template <class E>
  requires std::is_enum_v<E>
void ReadField(E& value, const JsonView& json, const FieldContext&) {
  value = static_cast<E>(ReadEnumerator(json, EnumEntries<E>()));
}

template <class T>
void ReadField(Weak<T>& value, const JsonView& json, const FieldContext& context) {
  value = nullptr;
  if (json.IsNull()) return;
  if constexpr (std::is_same_v<T, SceneObject>) {
    value = context.FindObject(json);
  } else {
    value = context.FindObject(json)->GetComponent<T>();
    if (!value) json.Fail(std::string("that object has no ").append(TypeName<T>()));
  }
}

template <class T>
void ReadField(std::shared_ptr<T>& value, const JsonView& json, const FieldContext& context) {
  const std::shared_ptr<Asset> asset = json.IsNull() ? nullptr : context.FindAsset(json);
  value = std::dynamic_pointer_cast<T>(asset);
  if (asset && !value) json.Fail(std::string("that asset is no ").append(TypeName<T>()));
}

template <HasFields T>
void ReadField(T& value, const JsonView& json, const FieldContext& context) {
  FieldsOf(value).Read(json, context);
}

template <class T>
void ReadField(std::optional<T>& value, const JsonView& json, const FieldContext& context) {
  value.reset();
  if (!json.IsNull()) ReadField(value.emplace(), json, context);
}

template <class T>
void ReadField(std::vector<T>& value, const JsonView& json, const FieldContext& context) {
  value.clear();
  for (const JsonView& source : json.Items()) {
    T item{};
    ReadField(item, source, context);
    value.push_back(std::move(item));
  }
}

template <class T, size_t N>
void ReadField(std::array<T, N>& value, const JsonView& json, const FieldContext& context) {
  const std::vector<JsonView> items = json.Items();
  if (items.size() != N) json.Fail("expected a list of " + std::to_string(N));
  for (size_t i = 0; i < N; ++i) ReadField(value[i], items[i], context);
}

template <class T, class Less>
void ReadField(std::map<std::string, T, Less>& value, const JsonView& json, const FieldContext& context) {
  value.clear();
  for (const auto& [key, source] : json.Members()) ReadField(value[std::string(key)], source, context);
}

template <class T>
void RemapField(T& value, const CopyMap& map) {
  if constexpr (requires { value.life(), value.get(); }) {
    value = map(value.get());
  } else if constexpr (HasFields<T>) {
    FieldsOf(value).Remap(map);
  } else if constexpr (requires { value.has_value(); }) {
    if (value) RemapField(*value, map);
  } else if constexpr (requires { typename T::mapped_type; }) {
    for (auto& entry : value) RemapField(entry.second, map);
  } else if constexpr (requires {
                         requires std::is_class_v<typename T::value_type>;
                         value.begin();
                       }) {
    for (auto& item : value) RemapField(item, map);
  }
}

template <class T>
void FieldList::operator()(std::string_view name, T& value) {
  static constexpr Operations kOperations{
      [](void* field, const JsonView& json, const FieldContext& context) {
        ReadField(*static_cast<T*>(field), json, context);
      },
      [](void* field, const void* original) { *static_cast<T*>(field) = *static_cast<const T*>(original); },
      [](void* field, const CopyMap& map) { RemapField(*static_cast<T*>(field), map); },
  };
  Add(name, &value, kOperations);
}

}  // namespace vostrel

/*
 * Builds materials from JSON and keeps their property values and keywords. The loader fills a new
 * `Material` through the same setters that other code uses, so loading raises the revision too.
 * Each setter ends in `Set`, which skips values that are already there; each typed getter goes
 * through `Find` and falls back to a default. Keywords stay sorted at all times, which the lookups
 * depend on.
 */
#include "engine/assets/material.h"

#include <algorithm>
#include <utility>

#include "engine/assets/asset_loader.h"

namespace vostrel {
namespace {

// The kind of JSON value picks the kind of property: a number is a float, an object refers to a
// texture, and anything else is read as a colour.
void ReadProperty(Material& material, int id, const JsonView& value, AssetLinks& links) {
  if (value.IsNumber()) {
    material.SetFloat(id, value.AsFloat());
  } else if (value.IsObject()) {
    material.SetTexture(id, links.Get<Texture>(value));
  } else {
    Color color;
    ReadField(color, value, {});
    material.SetColor(id, color);
  }
}

AssetBuilder LoadMaterial(AssetFile& file) {
  // The builder holds `file` by reference, so the file must outlive it.
  return [&file](AssetLinks& links) {
    const JsonView json = file.json();
    // With no fields of its own, this call only rejects members other than these four.
    FieldList().Read(json, {}, {"type", "shader", "properties", "keywords"});
    auto material = std::make_shared<Material>(Shader::Find(json["shader"].AsString()));
    if (!material->shader()) json["shader"].Fail("there is no such shader");
    if (const JsonView properties = json["properties"])
      for (const auto& [name, value] : properties.Members())
        ReadProperty(*material, Shader::PropertyId(name), value, links);
    if (const JsonView keywords = json["keywords"])
      for (const JsonView& keyword : keywords.Items()) material->EnableKeyword(keyword.AsString());
    return material;
  };
}

const AssetLoaderRegistration kMaterial("Material", LoadMaterial);

/// The engine's vectors compare within a tolerance, which would swallow small steps.
bool IsSame(const Material::Value& a, const Material::Value& b) {
  const auto* u = std::get_if<Vector4>(&a);
  const auto* v = std::get_if<Vector4>(&b);
  // Values of different kinds are unequal, and textures are compared by pointer, not by content.
  return u && v ? u->x == v->x && u->y == v->y && u->z == v->z && u->w == v->w : a == b;
}

}  // namespace

template <class T>
const T* Material::Find(int id) const {
  // Null also when the property holds another kind: `GetFloat` on a colour gives 0, although
  // `HasProperty` is true.
  for (const Property& property : _properties)
    if (property.id == id) return std::get_if<T>(&property.value);
  return nullptr;
}

// The shader and the textures are shared with the copy. The revision is copied as well, so equal
// revisions do not mean the same material.
std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

bool Material::HasProperty(int id) const {
  return std::any_of(_properties.begin(), _properties.end(), [id](const Property& p) { return p.id == id; });
}

float Material::GetFloat(int id) const {
  const float* value = Find<float>(id);
  return value ? *value : 0;
}

Color Material::GetColor(int id) const {
  const Vector4* value = Find<Vector4>(id);
  return value ? Color{value->x, value->y, value->z, value->w} : Color{1, 1, 1, 1};
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
  const auto* value = Find<std::shared_ptr<Texture>>(id);
  return value ? *value : nullptr;
}

void Material::Set(int id, Value value) {
  const auto old = std::find_if(_properties.begin(), _properties.end(), [id](const Property& p) { return p.id == id; });
  if (old == _properties.end()) {
    _properties.push_back({id, std::move(value)});
  } else if (IsSame(old->value, value)) {
    // Setting an equal value leaves the revision alone, so repeating a setter does not count as a
    // change.
    return;
  } else {
    old->value = std::move(value);
  }
  ++_revision;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::binary_search(_keywords.begin(), _keywords.end(), keyword);
}

void Material::EnableKeyword(std::string_view keyword) {
  if (IsKeywordEnabled(keyword)) return;
  // Inserting at the lower bound keeps the order: "B" goes between "A" and "C".
  _keywords.emplace(std::lower_bound(_keywords.begin(), _keywords.end(), keyword), keyword);
  ++_revision;
}

void Material::DisableKeyword(std::string_view keyword) {
  if (std::erase(_keywords, keyword) > 0) ++_revision;
}

}  // namespace vostrel

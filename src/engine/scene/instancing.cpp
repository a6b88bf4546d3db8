/*
 * Builds object trees, either from JSON or from an existing tree, in two passes. The first makes
 * all objects and components and notes which component belongs to which source; the second fills
 * the fields, when whatever they may refer to exists. The root stays marked as a template
 * throughout, which keeps the tree inactive until `Copy` lifts the mark. An `ObjectBuilder`
 * gathers its notes for a single build, so each call uses a fresh one.
 */
#include "engine/scene/instancing.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/base/engine_log.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/base/scope_exit.h"
#include "engine/scene/fields.h"
#include "engine/scene/layers.h"

namespace vostrel {
namespace {

struct ComponentTypes {
  std::map<std::string_view, std::unique_ptr<Component> (*)()> byName;
};

int ReadLayer(const JsonView& json) {
  // An unknown name gives -1, so the range check below catches bad names and bad numbers alike.
  const int layer = json.IsString() ? Layers::Find(json.AsString()) : json.AsInt();
  if (layer < 0 || layer >= Layers::kCount) json.Fail("there is no such layer");
  return layer;
}

}  // namespace

void RegisterComponentType(std::string_view name, std::unique_ptr<Component> (*make)()) {
  // The map keeps only a view of the name, so the text must last as long as the map. Registering a
  // name again replaces its factory.
  Immortal<ComponentTypes>().byName[name] = make;
}

/// Makes a whole tree first and fills the components' fields afterwards, since those may refer to any part of it.
class ObjectBuilder {
 public:
  SceneObject* Load(const JsonView& json, AssetResolver* assets) {
    SceneObject* root = NewTemplate();
    SceneObject* unfinished = root;
    // Any exception on the way out destroys the half-built tree. On success `unfinished` is null
    // by then, and `DestroyNow` does nothing.
    const ScopeExit cleanUp([&] { DestroyNow(unfinished); });
    LoadTree(*root, json);
    for (const auto& [component, source] : _loaded) {
      FieldList fields = FieldsOf(*component);
      fields("enabled", component->_enabled);
      fields.Read(source, {assets, component->object()}, {"type"});
    }
    // A separate loop, so that a component can rely on the fields of the others being filled too.
    for (const auto& entry : _loaded) entry.first->OnFieldsFilled();
    unfinished = nullptr;
    return root;
  }

  SceneObject* Copy(const SceneObject& original, Transform* parent, Keep keep) {
    SceneObject* root = NewTemplate();
    CopyTree(*root, original);
    // `CopyMap::Find` searches by halves, so this must come after the last pair is added and
    // before the first `Remap`.
    std::sort(_map._pairs.begin(), _map._pairs.end(), [](auto& a, auto& b) { return std::less()(a.first, b.first); });
    FieldList from, to;
    for (const auto& [copy, source] : _copied) {
      from.Clear();
      to.Clear();
      source->Fields(from);
      copy->Fields(to);
      to.CopyFrom(from);
      to.Remap(_map);
    }
    for (const auto& entry : _copied) Guarded([&] { entry.first->OnFieldsFilled(); });

    Transform* transform = root->transform();
    // The root has no parent yet, so these local values are also its world pose, which `SetParent`
    // is then told to keep.
    if (keep == Keep::WorldPose) {
      transform->SetPosition(original.transform()->position());
      transform->SetRotation(original.transform()->rotation());
      transform->SetLocalScale(original.transform()->worldScale());
    }
    transform->SetParent(parent, keep);
    // Lifted only now: while the mark is set, `SpreadActivation` yields inactive, so nothing can
    // wake before the fields are filled and the parent is set.
    root->_isTemplate = false;
    root->RefreshActivation();
    return root;
  }

 private:
  static SceneObject* NewTemplate() {
    SceneObject* root = SceneObject::Allocate("", nullptr);
    root->_isTemplate = true;
    return root;
  }

  static void LoadRect(RectTransform& rect, const JsonView& json) {
    std::optional<Vector2> offsetMin, offsetMax;
    FieldList fields;
    fields("anchorMin", rect._anchorMin);
    fields("anchorMax", rect._anchorMax);
    fields("pivot", rect._pivot);
    fields("sizeDelta", rect._sizeDelta);
    fields("anchoredPosition", rect._anchoredPosition);
    fields("offsetMin", offsetMin);
    fields("offsetMax", offsetMax);
    fields.Read(json, {});
    rect._isRect = true;
    // Offsets override `sizeDelta` and `anchoredPosition`, and one that is absent counts as zero.
    // With only an `offsetMin` of 10 on an axis and a pivot of 0.5, the size delta becomes 0 - 10
    // = -10 and the anchored position 10 - 5 = 5.
    if (offsetMin || offsetMax) rect.SetOffsets(offsetMin.value_or(Vector2{}), offsetMax.value_or(Vector2{}));
    rect.Arrange();
  }

  void LoadTree(SceneObject& object, const JsonView& json) {
    RectTransform& transform = object._transform;
    FieldList fields;
    fields("name", object._name);
    fields("tag", object._tag);
    fields("active", object._activeSelf);
    fields("position", transform._localPosition);
    fields("rotation", transform._localRotation);
    fields("scale", transform._localScale);
    fields.Read(json, {}, {"layer", "rect", "components", "children"});
    // Must precede the children, since `Allocate` gives each the layer that its parent has at that
    // moment.
    if (const JsonView layer = json["layer"]) object._layer = ReadLayer(layer);
    if (const JsonView rect = json["rect"]) LoadRect(transform, rect);

    if (const JsonView components = json["components"]) {
      const auto& types = Immortal<ComponentTypes>().byName;
      for (const JsonView& source : components.Items()) {
        const JsonView name = source["type"];
        const auto type = types.find(name.AsString());
        if (type == types.end()) name.Fail(Format("there is no component \"{0}\"", name.AsString()));
        // Attached but not filled: the source is kept for `Load`, which reads it once the tree is
        // whole.
        _loaded.emplace_back(object.Attach(type->second), source);
      }
    }
    if (const JsonView children = json["children"]) {
      for (const JsonView& child : children.Items()) LoadTree(*SceneObject::Allocate("", &transform), child);
    }
  }

  void CopyTree(SceneObject& copy, const SceneObject& original) {
    copy._name = original._name;
    copy._tag = original._tag;
    copy._layer = original._layer;
    copy._activeSelf = original._activeSelf;
    CopyTransform(copy._transform, original._transform);
    _map._pairs.emplace_back(original._transform.object(), &copy);
    // The transform is not among `_components`, so references to it need a pair of their own.
    _map._pairs.emplace_back(&original._transform, &copy._transform);

    for (const auto& source : original._components) {
      Component* component = copy.Attach(source->_factory);
      // Copied by hand, because `enabled` is not among the fields that the component lists itself;
      // `Load` adds it separately too.
      component->_enabled = source->_enabled;
      _map._pairs.emplace_back(source.get(), component);
      _copied.emplace_back(component, source.get());
    }
    for (const Transform* child : original._transform.children()) {
      CopyTree(*SceneObject::Allocate("", &copy._transform), *child->object());
    }
  }

  static void CopyTransform(RectTransform& copy, const RectTransform& original) {
    copy._localPosition = original._localPosition;
    copy._localRotation = original._localRotation;
    copy._localScale = original._localScale;
    copy._isRect = original._isRect;
    copy._anchorMin = original._anchorMin;
    copy._anchorMax = original._anchorMax;
    copy._pivot = original._pivot;
    copy._sizeDelta = original._sizeDelta;
    copy._anchoredPosition = original._anchoredPosition;
    // `_rect` is derived, not copied. A parent is arranged before its children are made, so they
    // measure against a finished rectangle.
    if (copy._isRect) copy.Arrange();
  }

  std::vector<std::pair<Component*, JsonView>> _loaded;
  std::vector<std::pair<Component*, Component*>> _copied;
  CopyMap _map;
};

SceneObject* LoadTemplate(const JsonView& json, AssetResolver* assets) { return ObjectBuilder().Load(json, assets); }

SceneObject* Instantiate(const SceneObject& original, Transform* parent, Keep keep) {
  return ObjectBuilder().Copy(original, parent, keep);
}

}  // namespace vostrel

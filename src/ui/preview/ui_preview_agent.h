#pragma once

#include <memory>
#include <string>

#include "ui/widgets/business_ui.h"

namespace vostrel {

class Entity;
struct UIPreviewCfg;

/// Holds an entity that is shown amid the graphics of a window: sorts it with that window, and unloads it when it is
/// disabled. It makes no entity itself.
class UIPreviewAgent : public BusinessUI {
 public:
  void SetPreview(Entity* preview);

  /// Sorts the entity, if it is the hero `heroId`.
  void ShowHero();
  void UpdateSorting();
  /// Also resets the settings. Does nothing without an entity.
  void RemoveHero();

  /// These play and stop nothing, and only tell whether there is an entity.
  bool PlayFx(int /*fxId*/) const { return _HasPreview(); }
  bool StopFx(int /*fxId*/) const { return _HasPreview(); }

  void Fields(FieldList& fields) override;

  int heroId = 0;
  int previewId = 0;
  std::string layerName;
  /// Above the window's sorting order.
  int addOrder = 0;
  bool isAsync = true;
  Weak<Transform> point;
  std::shared_ptr<const UIPreviewCfg> previewCfg;

 private:
  void OnDisable() override { RemoveHero(); }
  bool _HasPreview() const;

  Weak<Entity> _preview;
};

}  // namespace vostrel

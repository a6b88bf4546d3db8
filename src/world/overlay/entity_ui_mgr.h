#pragma once

#include "world/entity/entity_component.h"

namespace vostrel {

class EntityUIHealthBar;
class RectTransform;

/// Keeps a root on the `Billboard` panel over the entity's head, with the health bar and the combat numbers under it.
/// What has no template yet is left out, and so is everything while there is no UI.
class EntityUIMgr final : public EntityComponent {
 public:
  RectTransform* rootUI() const { return _rootUI.get(); }
  /// Null from the entity's first death on.
  EntityUIHealthBar* healthBar() const { return _healthBar.get(); }

  /// None of these shows in the hall. Damage needs an amount above 0, and room under the root.
  void ShowDamage(int dmgType, int val);
  void ShowCure(int val);
  void ShowDodge();

  void Initialize(int hashCode, Entity* e) override;
  void Update(float deltaTime) override;
  void OnDead() override { _ReleaseHealthBar(); }
  void OnReuse() override;

 private:
  void _ReleaseHealthBar();

  float _offset = 0;
  Weak<RectTransform> _rootUI;
  Weak<EntityUIHealthBar> _healthBar;
};

}  // namespace vostrel

#pragma once

#include "world/overlay/entity_cache_ui.h"

namespace vostrel {

class Entity;
class UIImage;

/// Shows an entity's hit points as the fill of an image.
class EntityUIHealthBar : public EntityCacheUI {
 public:
  EntityUIType uiType() const override { return EntityUIType::HealthBarUI; }

  /// Shows the bar full under `root`, and follows the target's hit points from now on.
  void Init(Entity& target, Transform* root);
  /// Lets go of the target and returns to the cache.
  void OnComplete();
  void OnHpUpdate(int hp, int maxhp);
  EntityUIHealthBar& SetHealth(float healthPercent);

  void Fields(FieldList& fields) override;

  Weak<UIImage> HealthBar;
  Weak<Entity> HelathBarTarget;
};

class MonsterHealthBar final : public EntityUIHealthBar {
 public:
  EntityUIType uiType() const override { return EntityUIType::MonsterHealthBarUI; }
};

}  // namespace vostrel

#pragma once

#include "core/scene/layer_names.h"
#include "world/entity/entity.h"

namespace vostrel {

/// The local player.
class EntityAvatar final : public Entity {
 public:
  std::string_view GetLayerName() const override { return LayerNames::Avatar; }
};

/// What heroes and monsters share: they think, walk, cast, and can be hit while they live.
class EntityFighter : public Entity {
 public:
  bool IsHasCollisionSize() const override { return true; }
  void OnDead(const DmgInfo& info) override;

 private:
  void InstallComponents() override;
  void OnRevive() override;
};

class EntityHero final : public EntityFighter {
 public:
  std::string_view GetLayerName() const override { return LayerNames::Player; }
};

class EntityMonster final : public EntityFighter {
 public:
  std::string_view GetLayerName() const override { return LayerNames::Monster; }
};

class EntitySceneObject final : public Entity {
 public:
  std::string_view GetLayerName() const override { return LayerNames::SceneObj; }
};

/// A model that a window shows.
class EntityPreview final : public Entity {
 public:
  std::string_view GetLayerName() const override { return LayerNames::Preview; }
};

/// Carries a billboard, in a game that has a template for one.
class EntityBuilding final : public Entity {
 public:
  std::string_view GetLayerName() const override { return LayerNames::Player; }

 private:
  void InstallComponents() override;
};

/// Stands still and casts until its time or its uses run out. Nothing can hurt it.
class EntityTrap final : public Entity {
 public:
  std::string_view GetLayerName() const override { return LayerNames::Monster; }
  bool IsHasSkillTimes() const override;
  void OnCastSkillSuccessed() override;

  /// Sets it going, for so many milliseconds and so many casts.
  void Arm(int liveTime, int liveNum);

 private:
  void Install(CObj& obj) override;
  void InstallComponents() override;
};

}  // namespace vostrel

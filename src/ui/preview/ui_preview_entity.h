#pragma once

#include <string>
#include <string_view>

#include "engine/base/delegate.h"
#include "engine/base/weak.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace vostrel {

class BattleActor;
class CreateEntityCmd;
class Entity;
class Transform;

/// One model in a view: `Initialized`, the setters, `Show`. What is asked before `Show` goes into the request for the
/// entity, or waits until its model has loaded; of animations, skills and effects only the latest waits.
class UIPreviewEntity final : public Tracked {
 public:
  UIPreviewEntity() = default;
  UIPreviewEntity(const UIPreviewEntity&) = delete;
  UIPreviewEntity& operator=(const UIPreviewEntity&) = delete;
  ~UIPreviewEntity() override;

  bool isShow() const { return _isShow; }

  /// Begins a new request. The present model stays until the new one has loaded.
  void Initialized();
  void Show(int cfgId, int actionId, Transform* parent, Action onLoadComplete);
  /// Unloads the model and the one that it was to replace, and drops a request that was not sent.
  void Hide();

  /// Zero without an entity.
  Vector3 GetPosition() const;
  Vector3 GetLocalPosition() const;
  void SetPosition(Vector3 pos);
  void SetRotation(Vector3 dir);
  /// Turns by `angle` degrees about the axis (x, y, z), where x and z are those of the last `SetRotation`. For an
  /// upright model only the sign of `y` counts.
  void SetRotateY(float y, float angle);
  void SetShadowColor(Color color) const;

  void SetAppearanceId(int id);
  void RemoveAppearance(int id, bool isSetDef = true) const;
  /// An animation that has to wait loses its callback.
  void PlayAnim(std::string_view name, Action onComplete = nullptr);
  void PlaySkillAnim(std::string_view name);
  void PlayFx(int fxId, std::string_view hangNode);

 private:
  struct Waiting {
    std::string aniName;
    std::string astName;
    std::string hangNode;
    int fxId = 0;
  };

  Entity* _LiveEntity() const;
  BattleActor* _LiveActor() const;
  void _OnActorEntityLoaded(BattleActor& actor);

  bool _isShow = false;
  Waiting _waiting;
  Vector3 _objDir;
  int _rid = 0;
  int _willUnloadRid = 0;
  CreateEntityCmd* _cmd = nullptr;
  Action _onLoadComplete;
};

}  // namespace vostrel

#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/entity/transform_ref.h"
#include "engine/base/signal.h"
#include "engine/loop/routine.h"
#include "engine/math/color.h"

namespace vostrel {

class ActorAppearance;
class BattleActor;
class GObject;
struct AppearanceCfg;
struct ModelCfg;

/// How a model is animated. `t` is a normalised time.
class IActorAnim {
 public:
  virtual bool PlayAnim(std::string_view aniName, float speed, float t) = 0;
  virtual void SetAnimSpeed(float speed) = 0;
  virtual bool IsPlayingAnim(std::string_view aniName) = 0;
  virtual float GetCurrentNormalizedTime(int layer) const = 0;
  virtual float GetAnimSpeed() const = 0;

 protected:
  ~IActorAnim() = default;
};

/// Holds an actor's pooled model, and the appearances that it wears: one for each position.
class ActorEntity : public TransformRef, public Tracked, public IActorAnim {
 public:
  /// Asks for the model and ends when it has arrived or failed, never in the frame of the request. `dir` is the
  /// model's Euler angles.
  Routine LoadSync(int modelId, Vector3 dir);
  bool isLoading() const { return _isLoading; }
  bool isLoaded() const { return _isLoaded; }
  int modelId() const { return _modelId; }

  /// False, with no change, before the first model has arrived or when the new one cannot be had. `onComplete` runs
  /// only after a real change, and has to place the new model.
  bool SwitchModel(int modelId, const Delegate<void(ActorEntity&)>& onComplete);
  Signal<>& onSwitchModel() { return _onSwitchModel; }

  /// Records the appearances. Of two for one position the last wins.
  void InitAppearances(std::span<const int> ids);
  /// Loads the recorded ones, one in each frame.
  Routine LoadAppearancesAsync();
  /// Until that has begun the change is only recorded. A failure changes nothing.
  bool SwitchAppearance(int id);
  void RemoveAppearance(int id);
  /// Null for a position where nothing is worn.
  ActorAppearance* appearance(int posType) const;

  void SetDissolveValue(float value);
  void SetShadowColor(Color color);
  /// Gives the model and its appearances the shadow colour, and the height of the ground, which is that of the model.
  void RefreshShadow();
  void SetXRotation(float x);

  virtual void InitSorting(BattleActor& /*actor*/, std::string_view /*layer*/, int /*order*/) {}
  virtual void SetAnimationEnabled(bool /*enabled*/) {}
  void OnReuse() override;

 protected:
  virtual void OnEntityGoLoaded(GObject& /*go*/) {}

 private:
  void _OnModelArrived(GObject* go, const ModelCfg& cfg);
  void _Bind(GObject& go, const ModelCfg& cfg);
  ActorAppearance& _AddAppearance(std::shared_ptr<const AppearanceCfg> cfg);
  void _DropAppearance(ActorAppearance* appearance);
  void _ClearAppearances();

  Signal<> _onSwitchModel;
  bool _isLoading = false;
  bool _isLoaded = false;
  /// Whether an appearance that is put on loads at once.
  bool _isDressing = false;
  bool _isShowShadow = false;
  int _modelId = 0;
  Vector3 _dir;
  Weak<GObject> _entityGo;
  Color _shadowColor;
  std::vector<ActorAppearance*> _appearances;
};

}  // namespace vostrel

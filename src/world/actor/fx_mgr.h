#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "world/actor/effect_play.h"

namespace vostrel {

/// An effect that stands in the world. It ends by the client clock, which a pause stops.
class Fx final : public EffectPlay {
 public:
  int id() const { return uniqueId(); }
  bool isUseable() const { return uniqueId() == 0; }

  /// Prepares a play: unless `Play` comes first, the next update plays it.
  void Init(std::shared_ptr<const EffectCfg> cfg);
  /// Gives the unique id, or -1 once stopped. An effect whose template cannot be loaded may have completed by then.
  int Play(bool isAsync);
  void Update();
  void Stop() override;

  /// All of these count when the instance arrives. The position is local and the angles are in the world.
  Fx& SetPos(Vector3 pos);
  Fx& SetEulerAngles(Vector3 degrees);
  Fx& SetEulerAngles(float x, float y, float z) { return SetEulerAngles({x, y, z}); }
  Fx& SetParent(Transform* parent);
  Fx& SetSortingInfo(std::string_view sortingLayer, int sortingOrder);
  /// Called when it ends by itself, not when it is stopped.
  Fx& SetOnComplete(Action onComplete);

 protected:
  void OnFxGOLoaded(GObject& go) override;

 private:
  bool _isReadyPlay = false;
  std::string _sortingLayerName;
  int _sortingOrder = 0;
};

using IFx = Fx;

/// Runs the scene effects.
class FxMgr {
 public:
  static void Init();

  /// A prepared effect, or null after an error line.
  static IFx* PlaySceneFx(int fxId, Vector3 pos = {}, Vector3 eulerAngles = {});
  /// An unknown id is ignored.
  static void StopFx(int uniqueId);

  static void Update();
  /// Room for `count` scene effects at once.
  static void Reserve(size_t count);
  /// Stops every effect.
  static void Clear();

  /// At the world's origin.
  static Transform* fxRoot();
};

}  // namespace vostrel

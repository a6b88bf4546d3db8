#pragma once

#include <string_view>

#include "engine/base/delegate.h"
#include "engine/math/vector.h"

namespace vostrel {

class UIBase;

/// Sends reward icons flying across the `Info` panel, one a frame. A request answers its group id, or 0 after an error
/// line. Points are in the space of the UI root.
class RewardFlyMgr {
 public:
  /// Gets the group id, once, when every icon has been launched and has landed.
  using OnComplete = Delegate<void(int)>;
  /// Gets the group id, how many icons have landed, and whether this one is the last.
  using OnOneComplete = Delegate<void(int, int, bool)>;

  static void Init();

  /// The offsets are in world units.
  static int BeginFlyFromEntity(int fxId, int entityRid, float xOffset, float yOffset, UIBase* dstUI,
                                std::string_view dstUIName, float flyTime, int num, OnComplete onComplete);
  static int BeginFlyFromUI(int fxId, UIBase* srcUI, std::string_view srcUIName, UIBase* dstUI,
                            std::string_view dstUIName, float flyTime, int num, OnComplete onComplete,
                            OnOneComplete onOneComplete);
  static int BeginFlyFromPos(int fxId, float x, float y, UIBase* dstUI, std::string_view dstUIName, float flyTime,
                             int num, OnComplete onComplete, OnOneComplete onOneComplete);
  /// At least one icon flies, whatever `num` is.
  static int PlayEffect(int fxId, Vector3 beginVec, Vector3 endVec, float flyTime, int num, OnComplete onComplete,
                        OnOneComplete onOneComplete);

  /// Launches no more, and lands what is in the air. The request's callbacks run before this returns.
  static void StopFlyEffect(int fxId, int id);
  static void StopAll();
};

}  // namespace vostrel

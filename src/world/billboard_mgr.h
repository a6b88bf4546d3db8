#pragma once

#include <string_view>

#include "engine/base/delegate.h"
#include "engine/math/vector.h"

namespace vostrel {

class EntityBillboard;

/// The plates that follow entities across the `Billboard` panel. An id is a place in a pool that only grows, and goes
/// to the next entity once it is free. An id outside the pool is an error line. Children are named by their paths.
class BillboardMgr {
 public:
  /// The row of the table UI that names the template.
  static constexpr std::string_view kTemplateRow = "Billboard";

  /// There is nothing to prepare: the first `AddBillboard` loads the template.
  static void Init() {}

  /// False, after an error line and with nothing changed, when the target has one or the template cannot be loaded.
  static bool AddBillboard(EntityBillboard& target, int& id);
  static void RemoveBillboard(int id);
  static void ShowBillboard(int id);
  /// These three only check the id: a billboard shows for as long as it is used, and has no effects.
  static void HideBillboard(int id);
  static void PlayEffect(int id, int fxId);
  static void StopEffect(int id, int fxId);

  /// Moves each billboard to its target, unless that one's movement is locked.
  static void Update();
  static Vector2 WorldPos2UIPos(Vector3 pos);

  /// A missing child is ignored here, and is an error line in the others.
  static void SetElementActive(int id, std::string_view uiName, bool active);
  static void SetElementText(int id, std::string_view uiName, std::string_view text);
  /// Times are in server seconds.
  static void BeginAutoFillMount(int id, std::string_view uiName, int startTime, int endTime, bool isReverse,
                                 Action onComplete);
  static void StopAutoFillMount(int id, std::string_view uiName);
  static void BeginAutoCoundown(int id, std::string_view uiName, int endTime, std::string_view format);
};

}  // namespace vostrel

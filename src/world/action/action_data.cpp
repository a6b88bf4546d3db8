/*
 * Rescales a set's start times, always from the unscaled `startTime`, so repeated changes do not
 * add up.
 */
#include "world/action/action_data.h"

namespace vostrel {

void ActionSetData::SetTimeScale(float timeScale) {
  if (std::exchange(_timeScale, timeScale) == timeScale) return;
  for (ActionData& action : actionDataList) action.realStartTime = action.startTime / timeScale;
}

}  // namespace vostrel

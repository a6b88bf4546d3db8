/*
 * Turns each stick position into an angle and passes it on through `EventMgr`.
 */
#include "app/services/e_touch.h"

#include "engine/math/portable.h"
#include "events/event_mgr.h"

namespace vostrel {
namespace {

const ComponentRegistration<ETouch> kRegistration{"ETouch"};

// With x as the first argument, (0, 1) gives 0 degrees, (1, 0) gives 90 and (-1, 0) gives -90.
float StickAngle(float x, float y) { return portable::Atan2(x, y) * 57.29578f; }

}  // namespace

void ETouch::_OnMoveStart(float x, float y) { EventMgr::Notify(EventId::CS_JoystickBegin, StickAngle(x, y)); }

void ETouch::_OnMove(float x, float y) { EventMgr::Notify(EventId::CS_JoystickUpdate, StickAngle(x, y)); }

void ETouch::_OnMoveEnd() { EventMgr::Notify(EventId::CS_JoystickEnd); }

}  // namespace vostrel

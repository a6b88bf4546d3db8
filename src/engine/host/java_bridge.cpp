/*
 * Hands out the bridge that was set, or the shared desktop one while there is none.
 */
#include "engine/host/java_bridge.h"

#include "engine/base/immortal.h"
#include "engine/host/desktop_java_bridge.h"

namespace vostrel {
namespace {

// Not owned.
JavaBridge* replacement = nullptr;

}  // namespace

JavaBridge& JavaBridge::Current() { return replacement ? *replacement : Immortal<DesktopJavaBridge>(); }

void JavaBridge::SetCurrent(JavaBridge& bridge) { replacement = &bridge; }

}  // namespace vostrel

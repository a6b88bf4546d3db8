/*
 * Holds the one set of hooks that all callers share.
 */
#include "ui/windows/window_hooks.h"

#include "engine/base/immortal.h"

namespace vostrel {

WindowHooks& WindowHooks::Get() { return Immortal<WindowHooks>(); }

}  // namespace vostrel

/*
 * Switches the widget's object on and off, and reports the end of a showing through a one-time
 * callback.
 */
#include "world/overlay/entity_cache_ui.h"

#include "engine/scene/scene_object.h"

namespace vostrel {

void EntityCacheUI::Show() { object()->SetActive(true); }

void EntityCacheUI::Hide() {
  _onComplete = nullptr;
  object()->SetActive(false);
}

void EntityCacheUI::Destroy() { vostrel::Destroy(object()); }

EntityCacheUI& EntityCacheUI::SetComplete(Callback onComplete) {
  _onComplete = std::move(onComplete);
  return *this;
}

// Taken out first, because the callback may call `Hide`, which clears `_onComplete`.
void EntityCacheUI::Complete() { std::exchange(_onComplete, nullptr)(*this); }

}  // namespace vostrel

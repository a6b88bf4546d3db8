/*
 * Takes a component through wake, enable, disable and destroy, and serves its memory from a shared
 * pool. CatchUp compares the flags with what has already been sent and sends only the difference,
 * so callers change a flag first and then call it.
 */
#include "engine/scene/component.h"

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/base/spare_blocks.h"
#include "engine/scene/component_schedule.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"

namespace vostrel {
namespace {

using SpareComponents = SpareBlocks<16, 2048>;

}  // namespace

void* Component::operator new(size_t size) { return Immortal<SpareComponents>().Take(size); }

void Component::operator delete(void* memory, size_t size) { Immortal<SpareComponents>().Keep(memory, size); }

void Component::KeepSpare(std::initializer_list<std::pair<size_t, size_t>> sizesAndCounts) {
  Immortal<SpareComponents>().KeepAtLeast({sizesAndCounts.begin(), sizesAndCounts.size()});
}

Component::Component() : _instanceId(ObjectStore::Get().NextInstanceId()) {}

Transform* Component::transform() const { return _object->transform(); }
RectTransform* Component::rectTransform() const { return _object->rectTransform(); }
const std::string& Component::name() const { return _object->name(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_woken) CatchUp();
}

// Every callback may change the state again, so each step looks at it afresh.
void Component::CatchUp() {
  if (!_woken && !_dying && _object->activeInHierarchy()) {
    // Set before the callback, so that a nested CatchUp cannot wake the component twice.
    _woken = true;
    Guarded([this] { OnWake(); });
  }
  const bool live = _woken && _enabled && !_dying && _object->activeInHierarchy();
  if (live == _live) return;
  // Recorded before the callback: if OnEnable disables the component, the nested call finds it
  // live and sends OnDisable.
  _live = live;
  if (live) ComponentSchedule::Enlist(*this);
  Guarded([&] { live ? OnEnable() : OnDisable(); });
}

void Component::BeginDestruction() {
  if (_dying) return;
  _dying = true;
  // With _dying set nothing counts as live, so a live component gets OnDisable before its
  // OnDestroy.
  CatchUp();
  if (_woken) Guarded([this] { OnDestroy(); });
}

void Component::EndDestruction() {
  _dying = _destroyed = true;
  Retire();
}

}  // namespace vostrel

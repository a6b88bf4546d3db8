/*
 * Lets lists reuse their item objects and keeps their passes from nesting. `ItemQueue` hides
 * objects that go out of use and gives them back in the order they came, passing over those that
 * were destroyed meanwhile. `PassRunner` turns requests made during a pass into further rounds of
 * one loop.
 */
#include "ui/widgets/list_items.h"

#include <exception>

#include "engine/base/engine_log.h"
#include "engine/base/format.h"
#include "engine/base/scope_exit.h"
#include "ui/windows/ui_behaviour.h"

namespace vostrel {
namespace {

constexpr int kMaxChainedPasses = 32;

// An object that awaits destruction can still be reached through its weak reference, so both are
// tested.
bool Exists(const Weak<RectTransform>& item) { return item && !item->object()->isAwaitingDestruction(); }

}  // namespace

bool ListItem::exists() const { return Exists(item); }

void ItemQueue::Put(RectTransform* item) {
  if (!item) return;
  _items.emplace_back(item);
  item->object()->SetActive(false);
}

RectTransform* ItemQueue::Take() {
  // Dead entries are dropped on the way to the first live one. The object comes back still hidden,
  // and showing it is left to the caller.
  while (!_items.empty()) {
    const Weak<RectTransform> item = _items.front();
    _items.erase(_items.begin());
    if (Exists(item)) return item.get();
  }
  return nullptr;
}

RectTransform* MakeListItem(UIBehaviour& ui, Transform* parent, std::string_view cfgName, std::string_view name) {
  const Transform* item = ui.AddNewChildNow(parent, cfgName, name);
  return item ? item->object()->MakeRect() : nullptr;
}

std::string ListItemName(std::string_view prefix, std::string_view cfgName, int number) {
  return Format("{0}_{1}", prefix.empty() ? cfgName : prefix, number);
}

void PinTo(RectTransform& rect, Vector2 corner) {
  rect.SetAnchors(corner, corner);
  rect.SetPivot(corner);
}

bool CanFill(const Component& list, const UIBehaviour* ui) { return !list.isDestroyed() && ui && !ui->isDestroyed(); }

// Round 0 is the pass itself, followed by at most 32 calls of `runWaiting`. A round that throws a
// `std::exception` does not end the loop, so waiting requests still get their turn. `_isRunning`
// stays true through all rounds.
void PassRunner::Run(const Action& pass, const Delegate<bool()>& runWaiting) {
  const ScopedValue running(_isRunning, true);
  std::exception_ptr firstError;
  for (int round = 0; round <= kMaxChainedPasses; ++round) {
    try {
      if (round == 0) {
        pass();
      } else if (!runWaiting()) {
        break;
      }
    } catch (const std::exception& error) {
      if (firstError) {
        EngineLog::Exception(error);
      } else {
        firstError = std::current_exception();
      }
    }
  }
  if (firstError) std::rethrow_exception(firstError);
}

}  // namespace vostrel

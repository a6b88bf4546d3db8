#pragma once

// What the lists that recycle their item objects share.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/scene/rect_transform.h"

namespace vostrel {

class UIBehaviour;

/// Tells the scripts the name of an item's object and the index of its entry, counted from 0.
using ItemCallback = Delegate<void(std::string_view name, int index)>;

/// The most lines in view, page indicators or carousel items. Each costs objects, and no screen has room for more.
inline constexpr int kMostListObjects = 500;

/// An object that stands for an entry.
struct ListItem {
  /// False once a script has destroyed the object.
  bool exists() const;

  Weak<RectTransform> item;
  int index = -1;
};

/// The hidden item objects of one template, oldest first.
class ItemQueue {
 public:
  /// Hides the object and keeps it. Null is ignored.
  void Put(RectTransform* item);
  /// Null when none is left.
  RectTransform* Take();

 private:
  std::vector<Weak<RectTransform>> _items;
};

/// A hidden instance of a row's template. Null, after an error line, when the row yields none.
RectTransform* MakeListItem(UIBehaviour& ui, Transform* parent, std::string_view cfgName, std::string_view name);
/// "prefix_number", with the row's name in place of an empty prefix.
std::string ListItemName(std::string_view prefix, std::string_view cfgName, int number);

/// Puts the anchors and the pivot at one point.
void PinTo(RectTransform& rect, Vector2 corner);

/// Whether a list may go on after it has called out: it and its window are still there.
bool CanFill(const Component& list, const UIBehaviour* ui);

/// Runs a list's passes one after another, so that what an item callback asks for never starts inside a pass.
class PassRunner {
 public:
  bool isRunning() const { return _isRunning; }

  /// Runs `pass`, then `runWaiting` until it answers that nothing waits. An exception ends only the pass that it
  /// leaves; the first is thrown again at the end and the others are logged. A chain of requests that shows no end is
  /// broken off, for the list to take up in its next frame.
  void Run(const Action& pass, const Delegate<bool()>& runWaiting);

 private:
  bool _isRunning = false;
};

}  // namespace vostrel

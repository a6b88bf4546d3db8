#pragma once

#include "engine/base/delegate.h"
#include "engine/scene/component.h"

namespace vostrel {

enum class EntityUIType { CureUI, DmgUI, DodgeUI, HealthBarUI, MonsterHealthBarUI };

/// The base of the widgets that follow an entity on the screen and are used again through `EntityUICacheMgr`.
class EntityCacheUI : public Component {
 public:
  using Callback = Delegate<void(EntityCacheUI&)>;

  virtual EntityUIType uiType() const = 0;
  virtual void Show();
  /// Also forgets the callback.
  virtual void Hide();
  /// Destroys the widget's object.
  void Destroy();
  /// Who to tell when the showing ends.
  EntityCacheUI& SetComplete(Callback onComplete);

  /// Damage numbers get a unique one for each showing.
  int id = 0;

 protected:
  /// Calls the callback, once.
  void Complete();

 private:
  Callback _onComplete;
};

}  // namespace vostrel

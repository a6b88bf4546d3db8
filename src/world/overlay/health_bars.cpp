/*
 * Turns hit point events into the fill of an image. `Init` subscribes the bar to its target, each
 * event sets the fill, and `OnComplete` unsubscribes and hands the bar to the cache. Both must
 * build the same delegate, from this bar and `OnHpUpdate`, or the removal would not match.
 */
#include "world/overlay/health_bars.h"

#include "engine/scene/fields.h"
#include "ui/widgets/ui_image.h"
#include "world/entity/entity.h"
#include "world/overlay/entity_ui_cache_mgr.h"

namespace vostrel {
namespace {

const ComponentRegistration<EntityUIHealthBar, MonsterHealthBar> kRegistration{"EntityUIHealthBar", "MonsterHealthBar"};

}  // namespace

void EntityUIHealthBar::Fields(FieldList& fields) { fields("HealthBar", HealthBar); }

void EntityUIHealthBar::Init(Entity& target, Transform* root) {
  HelathBarTarget = &target;
  target.dbase().onHpUpdated.Add({this, &EntityUIHealthBar::OnHpUpdate});
  transform()->SetParent(root, Keep::LocalValues);
  SetHealth(1).Show();
}

void EntityUIHealthBar::OnComplete() {
  // Clears the target as it reads it, so a second call has nothing to unsubscribe.
  if (Entity* target = std::exchange(HelathBarTarget, nullptr).get()) {
    target->dbase().onHpUpdated.Remove({this, &EntityUIHealthBar::OnHpUpdate});
  }
  EntityUICacheMgr::CacheUI(*this);
}

void EntityUIHealthBar::OnHpUpdate(int hp, int maxhp) {
  // 30 of 120 hit points fill 0.25.
  SetHealth(DivideOrZero(static_cast<float>(hp), static_cast<float>(maxhp)));
}

EntityUIHealthBar& EntityUIHealthBar::SetHealth(float healthPercent) {
  if (HealthBar) HealthBar->SetFillAmount(healthPercent);
  return *this;
}

}  // namespace vostrel

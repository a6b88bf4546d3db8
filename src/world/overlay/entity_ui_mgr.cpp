#include "world/overlay/entity_ui_mgr.h"

#include "app/services/camera_mgr.h"
#include "core/entity/id_utility.h"
#include "ui/windows/ui_layer_mgr.h"
#include "ui/windows/ui_mgr.h"
#include "world/actor/battle_actor.h"
#include "world/overlay/combat_numbers.h"
#include "world/overlay/entity_ui_cache_mgr.h"
#include "world/overlay/health_bars.h"
#include "world/scene_mgr.h"

namespace vostrel {
namespace {

/// No damage number is added to a root with this many widgets, the health bar included.
constexpr int kCrowdedRoot = 5;

/// A number that has begun to show under the root and will return to the cache, or null. Its digits are set afterwards,
/// since only an active image knows the size of its sprite.
template <class T>
T* ShowNumber(EntityUIType type, RectTransform* root) {
  T* number = root && !SceneMgr::IsInTheHall() ? EntityUICacheMgr::GetUI<T>(type) : nullptr;
  if (!number) return nullptr;
  number->transform()->SetParent(root, Keep::LocalValues);
  number->SetComplete(&EntityUICacheMgr::CacheUI).Show();
  return number;
}

}  // namespace

void EntityUIMgr::Initialize(int hashCode, Entity* e) {
  EntityComponent::Initialize(hashCode, e);
  if (!UIMgr::uiRoot()) return;
  _offset = _dbaseRef->height;
  RectTransform* panel = UILayerMgr::GetLayer(UILayerType::Billboard).rectTransform();
  _rootUI = SceneObject::CreateRect(_actorRef->actorName(), panel)->rectTransform();
  _healthBar = e->IsMonster() ? EntityUICacheMgr::GetUI<MonsterHealthBar>(EntityUIType::MonsterHealthBarUI)
                              : EntityUICacheMgr::GetUI<EntityUIHealthBar>(EntityUIType::HealthBarUI);
  if (_healthBar) _healthBar->Init(*e, rootUI());
}

void EntityUIMgr::Update(float /*deltaTime*/) {
  if (!_rootUI || !CameraMgr::isMainCamEnable()) return;
  const Vector3 onScreen = CameraMgr::WorldToScreenPoint(_actorRef->position() + Vector3::kUp * _offset);
  _rootUI->SetAnchoredPosition(
      UILayerMgr::ScreenPointToLocalPointInRectangle(UILayerType::Billboard, onScreen.xy()).value_or(Vector2::kZero));
}

void EntityUIMgr::OnReuse() {
  _ReleaseHealthBar();
  if (_rootUI) Destroy(_rootUI->object());
  _rootUI = nullptr;
  EntityComponent::OnReuse();
}

void EntityUIMgr::_ReleaseHealthBar() {
  if (EntityUIHealthBar* bar = std::exchange(_healthBar, nullptr).get()) bar->OnComplete();
}

void EntityUIMgr::ShowDamage(int dmgType, int val) {
  if (val <= 0 || !_rootUI || _rootUI->childCount() >= kCrowdedRoot) return;
  if (auto* number = ShowNumber<EntityDamageUI>(EntityUIType::DmgUI, rootUI())) {
    number->id = IdUtility::GetUniqueId();
    number->object()->SetName(std::to_string(number->id));
    number->SetDmg(dmgType, val);
  }
}

void EntityUIMgr::ShowCure(int val) {
  if (auto* number = ShowNumber<EntityCureUI>(EntityUIType::CureUI, rootUI())) number->SetCure(val);
}

void EntityUIMgr::ShowDodge() { ShowNumber<EntityDodgeUI>(EntityUIType::DodgeUI, rootUI()); }

}  // namespace vostrel

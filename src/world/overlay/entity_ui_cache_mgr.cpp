/*
 * Holds a template and a stack of idle widgets for each kind. `_CacheUI` stores the template when
 * its load ends; `GetUI` pops an idle widget or copies the template, and `CacheUI` parks the
 * widget again. Until the template is there, a kind with no idle widget yields null.
 */
#include "world/overlay/entity_ui_cache_mgr.h"

#include <array>

#include "config/tables/window_tables.h"
#include "core/log/log.h"
#include "engine/assets/template.h"
#include "engine/scene/instancing.h"
#include "res/load/res_mgr.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

struct WidgetKind {
  std::shared_ptr<Template> original;
  // Weak, so that a parked widget destroyed elsewhere reads as null; test each entry before use.
  std::vector<Weak<EntityCacheUI>> idle;
};

using WidgetKinds = std::array<WidgetKind, static_cast<size_t>(EntityUIType::MonsterHealthBarUI) + 1>;

// The enum value is the index. The last enumerator sets the size, five slots now, so a kind added
// behind it needs a new bound.
WidgetKind& KindOf(EntityUIType type) { return Immortal<WidgetKinds>()[static_cast<size_t>(type)]; }

}  // namespace

void EntityUICacheMgr::Init() {
  _CacheUI(EntityUIType::HealthBarUI, "HealthBarUI");
  _CacheUI(EntityUIType::MonsterHealthBarUI, "MonsterHealthBarUI");
}

void EntityUICacheMgr::_CacheUI(EntityUIType type, std::string_view uiAssetName) {
  const auto cfg = UICfgMgr::TryGetByAssetName(uiAssetName);
  if (!cfg) return Log::Err("UI cfg not found, name = {0}", uiAssetName);
  ResMgr::LoadAssetAsync<Template>(cfg->assetPath, cfg->assetName, [type](std::shared_ptr<Template> original) {
    // A failed load leaves the kind's template as it was.
    if (original) KindOf(type).original = std::move(original);
  });
}

void EntityUICacheMgr::CacheUI(EntityCacheUI& ui) {
  // For a combat number this also stops its tweens, which would otherwise go on while it is
  // parked.
  ui.Hide();
  ui.transform()->SetParent(UIMgr::uiPool(), Keep::LocalValues);
  KindOf(ui.uiType()).idle.emplace_back(&ui);
}

// With a `count` of 20 and five kinds, the shared parent gets room for 100 more children.
void EntityUICacheMgr::Reserve(size_t count) {
  size_t kinds = 0;
  for (WidgetKind& kind : Immortal<WidgetKinds>()) {
    kind.idle.reserve(count);
    ++kinds;
  }
  // The idle ones wait under one parent.
  if (Transform* pool = UIMgr::uiPool()) pool->ReserveChildren(pool->childCount() + kinds * count);
}

void EntityUICacheMgr::ClearCacheUIs() {
  for (WidgetKind& kind : Immortal<WidgetKinds>()) {
    for (const Weak<EntityCacheUI>& ui : kind.idle) {
      if (ui) ui->Destroy();
    }
    kind.idle.clear();
  }
}

EntityCacheUI* EntityUICacheMgr::_PopIdle(EntityUIType type) {
  EntityCacheUI* ui = nullptr;
  // The loop's step also pops the entry that ends it, so the widget returned is no longer listed.
  // With a destroyed widget on top of a live one, the first pass drops the dead entry and the
  // second returns the live one.
  for (auto& idle = KindOf(type).idle; !ui && !idle.empty(); idle.pop_back()) ui = idle.back().get();
  return ui;
}

SceneObject* EntityUICacheMgr::_Instantiate(EntityUIType type) {
  const std::shared_ptr<Template>& original = KindOf(type).original;
  if (!original) return nullptr;
  SceneObject* object = Instantiate(*original->root());
  object->SetName(original->root()->name());
  object->MakeRect();
  return object;
}

}  // namespace vostrel

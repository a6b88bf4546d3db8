/*
 * Showing, sorting and removing each start by asking whether the weakly held entity is still
 * valid, so an entity that was unloaded elsewhere turns them into no-ops. Sorting goes from the
 * entity through its actor to the renderers below it.
 */
#include "ui/preview/ui_preview_agent.h"

#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "ui/windows/ui_behaviour.h"
#include "world/actor/battle_actor.h"
#include "world/entity/entity_ext.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIPreviewAgent> kRegistration{"UIPreviewAgent"};

}  // namespace

void UIPreviewAgent::SetPreview(Entity* preview) { _preview = preview; }

bool UIPreviewAgent::_HasPreview() const { return EntityExt::CheckValid(_preview.get()); }

void UIPreviewAgent::ShowHero() {
  if (_HasPreview() && _preview->dbase().cfgId == heroId) UpdateSorting();
}

void UIPreviewAgent::UpdateSorting() {
  // An entity without an actor has nothing to sort; the call does nothing and isn't repeated
  // later.
  const Transform* root = _HasPreview() && _preview->actor() ? _preview->actor()->transform() : nullptr;
  if (!root || !ui()) return;
  const auto order = static_cast<int>(int64_t{ui()->GetSortingOrder()} + addOrder);
  // Inactive parts are sorted too, so they fit in when they are switched on.
  for (Renderer* renderer : root->object()->GetComponentsInChildren<Renderer>(Inactive::Include)) {
    renderer->SetSortingLayerName(layerName);
    renderer->SetSortingOrder(order);
  }
}

void UIPreviewAgent::RemoveHero() {
  if (!_HasPreview()) return;
  heroId = previewId = addOrder = 0;
  layerName.clear();
  point = nullptr;
  previewCfg = nullptr;
  // Empties `_preview` before the unload, so a nested call finds no entity.
  EntityHelper::UnLoad(std::exchange(_preview, nullptr).get());
}

void UIPreviewAgent::Fields(FieldList& fields) {
  fields("heroId", heroId);
  fields("previewId", previewId);
  fields("layerName", layerName);
  fields("addOrder", addOrder);
  fields("isAsync", isAsync);
  fields("point", point);
}

}  // namespace vostrel

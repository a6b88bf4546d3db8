/*
 * Feeds two kinds of text component with language-table strings, sizes and outlines. Both mark
 * themselves as set in `SetText`, and `OnEnable` consults that mark through `InitText`, so a
 * string given earlier by code wins over the table. `UIText` resizes itself at once and passes
 * outline calls to a component beside it, whereas `UIMeshText` stores its outline, marks its
 * vertices dirty and supplies width, colour and sprites through overridden hooks.
 */
#include "ui/widgets/ui_text.h"

#include <utility>

#include "app/services/multi_lang_mgr.h"
#include "config/tables/text_tables.h"
#include "core/text/game_util.h"
#include "engine/assets/atlas.h"
#include "engine/assets/builtin.h"
#include "engine/canvas/mesh_effect.h"
#include "engine/canvas/text/font.h"
#include "engine/canvas/text/text_settings.h"
#include "engine/scene/fields.h"
#include "ui/widgets/ui_atlas_mgr.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

const ComponentRegistration<UIText, UIMeshText> kRegistration{"UIText", "UIMeshText"};

void InitText(GameText& text, const std::string& txtId) {
  // Runs once per component: enabling it again leaves the text as it is, even if `SetTxtId` has
  // changed the id since.
  if (text.IsFlag(UIFlag::IsInit)) return;
  text.SetFlag(UIFlag::IsInit);
  if (!text.IsFlag(UIFlag::IsSet) && !txtId.empty()) text.SetText(MultiLangMgr::GetTextId(txtId));
}

float WidthOf(TextOutlineType type) {
  switch (type) {
    case TextOutlineType::Least:
      return GameText::smallWidth();
    case TextOutlineType::Middle:
      return GameText::middleWidth();
    case TextOutlineType::Bigger:
      return GameText::bigWidth();
    default:
      return 0;
  }
}

}  // namespace

void UIText::SetText(std::string_view text) {
  SetFlag(UIFlag::IsSet);
  PlainText::SetText(text);
  UpdateSize();
}

void UIText::SetOutlineEnabled(bool enabled) {
  if (auto* outline = object()->GetComponent<OutlineEffect>()) outline->SetEnabled(enabled);
}

void UIText::SetOutlineColor(Color color) {
  if (auto* outline = object()->GetComponent<OutlineEffect>()) outline->SetEffectColor(color);
}

void UIText::UpdateSize() {
  // At most one axis changes per call. The width is tried also when the height flag is set but the
  // vertical overflow mode rules the height out.
  if (IsSerializeFlag(UISerializeFlag::AutoSetHeight) && verticalOverflow() == VerticalOverflow::Overflow) {
    rectTransform()->SetSizeOnAxis(1, preferredHeight());
  } else if (IsSerializeFlag(UISerializeFlag::AutoSetWidth) && horizontalOverflow() == HorizontalOverflow::Overflow) {
    rectTransform()->SetSizeOnAxis(0, text().empty() ? fontSize() : preferredWidth());
  }
}

void UIText::AssignDefaultFont() { SetFont(Builtin::Load<Font>(TextSettings::kBuiltinFontPath)); }

void UIText::Fields(FieldList& fields) {
  PlainText::Fields(fields);
  fields("txtId", _txtId);
}

void UIText::OnEnable() {
  InitText(*this, _txtId);
  PlainText::OnEnable();
}

void UIText::OnStart() {
  if (isSetRaycast()) SetRaycastTarget(true);
}

void UIMeshText::SetText(std::string_view text) {
  SetFlag(UIFlag::IsSet);
  MeshText::SetText(text);
}

void UIMeshText::SetOutlineType(TextOutlineType type) {
  if (std::exchange(_outlineType, type) != type) _DrawOutline(WidthOf(type));
}

void UIMeshText::SetOutlineWidth(float width) {
  if (std::exchange(_outlineWidth, width) != width) _DrawOutline(width);
}

void UIMeshText::SetOutlineColor(Color color) {
  const Color32 bytes = ToColor32(color.WithAlpha(1));
  // Alpha was forced to 1 above because `outlineColor` reports 255, so a colour that differs in
  // alpha alone counts as unchanged and causes no redraw.
  if (bytes == outlineColor()) return;
  _outlineColor = bytes;
  MarkVerticesDirty();
}

void UIMeshText::SetOutlineEnabled(bool enabled) {
  if (enabled) {
    // `_orgWidth` doubles as the "switched off" mark. With width 2, disabling saves 2 and sets 0;
    // a second disabling is skipped, or it would save that 0; enabling restores 2 and clears the
    // mark.
    if (const auto width = std::exchange(_orgWidth, std::nullopt)) SetOutlineWidth(*width);
  } else if (!_orgWidth) {
    _orgWidth = _outlineWidth;
    SetOutlineWidth(0);
  }
}

void UIMeshText::_DrawOutline(float width) {
  // Type and width both end up in this one field, so whichever was changed last is drawn.
  _drawnWidth = width;
  MarkVerticesDirty();
}

void UIMeshText::SetIsAutoWidth(bool isAutoWidth) {
  if (std::exchange(_isAutoWidth, isAutoWidth) != isAutoWidth) MarkVerticesDirty();
}

Vector2 UIMeshText::outlineVec() const { return {_drawnWidth, GameUtil::PackColor(_outlineColor)}; }

std::shared_ptr<Sprite> UIMeshText::FindSprite(int id) const {
  UIAtlasMgr* atlases = UIMgr::uiAtlasMgr();
  const auto row = atlases ? ResourceCfgMgr::GetById(id) : nullptr;
  const auto atlas = row ? atlases->GetAtlas(id, false) : nullptr;
  return atlas ? atlas->GetSprite(row->spriteName) : nullptr;
}

void UIMeshText::OnPreRender() {
  // Measured this late, the width fits the text as it stands when it is about to be drawn;
  // `SetIsAutoWidth` therefore only marks the vertices dirty.
  if (_isAutoWidth && horizontalOverflow() == HorizontalOverflow::Overflow) {
    rectTransform()->SetSizeOnAxis(0, preferredWidth());
  }
}

void UIMeshText::OnEnable() {
  // `Fields` can fill `_outlineType` without passing through `SetOutlineType`, so the drawn width
  // has to be derived from it here.
  _drawnWidth = WidthOf(_outlineType);
  InitText(*this, _txtId);
  MeshText::OnEnable();
}

void UIMeshText::Fields(FieldList& fields) {
  MeshText::Fields(fields);
  fields("txtId", _txtId);
  fields("outlineType", _outlineType);
  fields("outlineColor", _outlineColor);
  fields("outlineWidth", _outlineWidth);
  fields("isAutoWidth", _isAutoWidth);
}

}  // namespace vostrel

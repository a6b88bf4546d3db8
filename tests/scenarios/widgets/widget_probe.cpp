// Lets a scenario read what the widgets hold.

#include <functional>

#include "engine/canvas/masks.h"
#include "engine/canvas/text/glyph_cache.h"
#include "engine/lua/lua_binder.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_text.h"
#include "ui/windows/ui_behaviour.h"

namespace vostrel {
namespace {

// Reads one value from the named child of a window. kGetter may be a member function or a free
// function that takes the widget, such as QuadsOf, because std::invoke calls both.
template <class T, auto kGetter>
auto Read(UIBase& ui, std::string_view uiName) {
  const Transform* child = ui.FindChildUI(uiName);
  const T* widget = child ? child->object()->GetComponent<T>() : nullptr;
  // A missing child and a child without the component end in the same error, so a script never
  // mistakes either for a value.
  if (!widget) throw LuaError(std::string(uiName) + " has no " + std::string(TypeName<T>()));
  return std::invoke(kGetter, *widget);
}

// Six mesh entries count as one quad, so 24 give 4. The division comes before the cast and drops a
// remainder: 27 also give 4.
double QuadsOf(const Graphic& graphic) { return static_cast<double>(graphic.mesh().size() / 6); }

/// Of both kinds of glyph.
double GlyphsMade() {
  // The count covers the whole cache, not one widget, which is why neither glyph function takes a
  // name.
  return static_cast<double>(GlyphCache::Of(GlyphKind::Coverage).madeCount() +
                             GlyphCache::Of(GlyphKind::DistanceField).madeCount());
}
double GlyphPages() {
  return static_cast<double>(GlyphCache::Of(GlyphKind::Coverage).pageCount() +
                             GlyphCache::Of(GlyphKind::DistanceField).pageCount());
}

const LuaBinding kBinding([](LuaBinder& lua) {
  lua.Class("WidgetProbe")
      .Function<&Read<TextGraphic, &TextGraphic::text>>("Text")
      .Function<&Read<Graphic, &Graphic::color>>("Color")
      .Function<&Read<Graphic, &Graphic::raycastTarget>>("IsRaycastTarget")
      .Function<&Read<UIImage, &UIImage::spriteName>>("SpriteName")
      .Function<&Read<Image, &Image::fillAmount>>("Fill")
      .Function<&Read<AlphaGroup, &AlphaGroup::alpha>>("GroupAlpha")
      .Function<&Read<Graphic, &QuadsOf>>("Quads")
      .Function<&GlyphsMade>("GlyphsMade")
      .Function<&GlyphPages>("GlyphPages");
});

}  // namespace
}  // namespace vostrel

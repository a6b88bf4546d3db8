/*
 * Holds the installed text settings for the whole process and turns them into the list of fonts
 * that a text tries in order. The main font is the text's own, else that of the settings, else the
 * built-in one; the fallback fonts of the settings follow it.
 */
#include "engine/canvas/text/text_settings.h"

#include "engine/assets/asset_loader.h"
#include "engine/assets/builtin.h"
#include "engine/base/engine_log.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/canvas/text/font.h"

namespace vostrel {
namespace {

struct Installed {
  std::shared_ptr<TextSettings> settings;
  bool hasReportedNoFont = false;
};

// The returned builder keeps a reference to `file` and reads its JSON only when it runs, so the
// file must live until then.
AssetBuilder LoadTextSettings(AssetFile& file) {
  return [&file](AssetLinks& links) {
    auto settings = std::make_shared<TextSettings>();
    settings->font = links.Get<Font>(file.json()["font"]);
    if (const JsonView fallbacks = file.json()["fallbackFonts"]) {
      for (const JsonView& reference : fallbacks.Items()) settings->fallbackFonts.push_back(links.Get<Font>(reference));
    }
    return settings;
  };
}

const AssetLoaderRegistration kLoader("TextSettings", &LoadTextSettings);

}  // namespace

void TextSettings::Install(std::shared_ptr<TextSettings> settings) {
  Immortal<Installed>().settings = std::move(settings);
}

std::vector<std::shared_ptr<Font>> TextSettings::FontsFor(std::shared_ptr<Font> own) {
  Installed& installed = Immortal<Installed>();
  if (!own && installed.settings) own = installed.settings->font;
  if (!own) own = Builtin::Load<Font>(kBuiltinFontPath);
  std::vector fonts{own};
  if (installed.settings) {
    fonts.insert(fonts.end(), installed.settings->fallbackFonts.begin(), installed.settings->fallbackFonts.end());
  }
  // Nulls go last, once all sources are joined, so a caller has only an empty list to check for.
  std::erase(fonts, nullptr);
  if (fonts.empty() && !std::exchange(installed.hasReportedNoFont, true)) {
    EngineLog::Error(Format("Texts cannot be shown: the built-in resource {0} is missing", kBuiltinFontPath));
  }
  return fonts;
}

}  // namespace vostrel

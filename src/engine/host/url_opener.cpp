#include "engine/host/url_opener.h"

#include <string>

#include <SDL.h>

#include "engine/base/engine_log.h"
#include "engine/base/format.h"

namespace vostrel {

void OpenInSystem(std::string_view url) {
  if (url.empty() || url.starts_with('-') || url.find('\0') != std::string_view::npos) {
    EngineLog::Error(Format("Cannot open \"{0}\": it is not an address.", url));
  } else if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    EngineLog::Error(Format("Cannot open \"{0}\": {1}", url, SDL_GetError()));
  }
}

}  // namespace vostrel

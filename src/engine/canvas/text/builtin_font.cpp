// Compiles the font that the build found on the system into the program, so that every package has one to show text
// with. A package that brings its own file under the same name is served by that instead.

#include <string>

#include "engine/assets/builtin.h"
#include "engine/canvas/text/text_settings.h"

asm(".pushsection .rodata\n"
    "vostrelFontBegin: .incbin \"" BUILTIN_FONT_FILE
    "\"\n"
    "vostrelFontEnd:\n"
    ".popsection");

extern "C" __attribute__((visibility("hidden"))) const char vostrelFontBegin[], vostrelFontEnd[];

namespace vostrel {
namespace {

struct FontEmbedding {
  FontEmbedding() {
    Builtin::Embed(std::string(TextSettings::kBuiltinFontPath) + ".ttf", {+vostrelFontBegin, +vostrelFontEnd});
  }
} const kEmbedding;

}  // namespace
}  // namespace vostrel

/*
 * Applies script calls to a window's texts, mesh texts and countdowns. A text call finds its
 * widget first and only then turns colour strings and text ids into values, so a missing widget
 * costs neither lookup. Calls that set up a countdown add the component if needed, so whichever
 * comes first creates it; stopping, pausing and resuming work only on one already there. A
 * countdown's end is an absolute time in milliseconds, and relative lengths are converted before
 * they reach it.
 */
#include "ui/operations/text_operations.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/services/multi_lang_mgr.h"
#include "app/services/time_mgr.h"
#include "core/text/game_util.h"
#include "engine/base/format.h"
#include "ui/operations/child_lookup.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/ui_text_cd.h"

namespace vostrel {
namespace {

/// Keeps a countdown's milliseconds well within 64 bits.
constexpr int64_t kLongestSeconds = int64_t{1} << 50;

/// Without a colour, the text's first one comes back.
void SetTextAndColor(GameText& widget, std::string_view text, std::optional<std::string_view> color) {
  widget.SetText(text);
  // Tests whether a colour was passed, not whether it has content: an empty string still goes to
  // `HexToColor`.
  if (color) {
    widget.SetColor(GameUtil::HexToColor(*color));
  } else {
    // Without this, a colour set by an earlier call would stay on the new text.
    widget.ResetColor();
  }
}

}  // namespace

void Text_SetText(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view text) {
  // Touches the text alone, so a colour set earlier remains.
  if (auto* widget = CheckComponent<GameText>(ui, uiName, funName)) widget->SetText(text);
}

void Text_SetTextId(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view textId,
                    LuaArgs args) {
  auto* widget = CheckComponent<GameText>(ui, uiName, funName);
  if (!widget) return;
  const std::string text = MultiLangMgr::GetTextId(textId);
  // Formatting is skipped when there are no arguments, so a placeholder such as {0} in the
  // language text is then shown as written.
  widget->SetText(args.size() > 0 ? args.Format(text) : text);
}

void Text_SetColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view hex) {
  if (auto* widget = CheckComponent<GameText>(ui, uiName, funName)) widget->SetColor(GameUtil::HexToColor(hex));
}

void Text_ResetColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName) {
  if (auto* widget = CheckComponent<GameText>(ui, uiName, funName)) widget->ResetColor();
}

void Text_SetTextAndColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view text,
                          std::string_view color) {
  if (auto* widget = CheckComponent<GameText>(ui, uiName, funName)) SetTextAndColor(*widget, text, color);
}

void Text_SetTextAndColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float number,
                          std::string_view color) {
  // Formats with up to seven significant digits, so 0.1f reads as 0.1 without float noise. The
  // resulting string converts to a `string_view` and not to a float, which selects the text
  // overload rather than this one again. The temporary lives until that call returns.
  Text_SetTextAndColor(ui, funName, uiName, Format("{0:G7}", number), color);
}

void Text_SetTextAndResetColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view text) {
  if (auto* widget = CheckComponent<GameText>(ui, uiName, funName)) {
    // Passes no colour at all, since an empty string would be read as a colour.
    SetTextAndColor(*widget, text, std::nullopt);
  }
}

void Text_SetTextAndResetColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, float number) {
  // Uses the same number format as the coloured variant, so a value looks alike in both.
  Text_SetTextAndResetColor(ui, funName, uiName, Format("{0:G7}", number));
}

void Text_SetTextIdAndColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view textId,
                            std::string_view color) {
  if (auto* widget = CheckComponent<GameText>(ui, uiName, funName)) {
    SetTextAndColor(*widget, MultiLangMgr::GetTextId(textId), color);
  }
}

void Text_SetTextIdAndResetColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName,
                                 std::string_view textId) {
  if (auto* widget = CheckComponent<GameText>(ui, uiName, funName)) {
    SetTextAndColor(*widget, MultiLangMgr::GetTextId(textId), std::nullopt);
  }
}

void Text_SetTextAndOutlineColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName,
                                 std::string_view textColor, std::string_view outlineColor) {
  auto* widget = CheckComponent<GameText>(ui, uiName, funName);
  if (!widget) return;
  widget->SetColor(GameUtil::HexToColor(textColor));
  // Sends only the outline's colour; switching the outline on or off has its own call,
  // `Text_SetOutlineEnabled`.
  widget->SetOutlineColor(GameUtil::HexToColor(outlineColor));
}

void Text_SetOutlineColor(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view color) {
  if (auto* widget = CheckComponent<GameText>(ui, uiName, funName)) {
    widget->SetOutlineColor(GameUtil::HexToColor(color));
  }
}

void Text_SetOutlineEnabled(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, bool enabled) {
  if (auto* widget = CheckComponent<GameText>(ui, uiName, funName)) widget->SetOutlineEnabled(enabled);
}

void MeshText_SetText(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view text) {
  // Looks for a `UIMeshText` instead of a `GameText`; only its text can be set from here.
  if (auto* widget = CheckComponent<UIMeshText>(ui, uiName, funName)) widget->SetText(text);
}

void MeshText_SetTextId(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, std::string_view textId) {
  if (auto* widget = CheckComponent<UIMeshText>(ui, uiName, funName)) {
    widget->SetText(MultiLangMgr::GetTextId(textId));
  }
}

void TextCD_Begin(UIBehaviour& ui, std::string_view uiName, int type, int64_t endTime, std::string_view str) {
  if (auto* countdown = EnsureComponent<UITextCD>(ui, uiName, "Text_BeginCD")) {
    // The number is cast without a range check, so the script must pass a value that `CDType`
    // defines.
    countdown->BeginCD(str, endTime, static_cast<CDType>(type));
  }
}

void TextCD_BeginSomeTime(UIBehaviour& ui, std::string_view uiName, int type, int64_t lastTime,
                          std::string_view format) {
  if (auto* countdown = EnsureComponent<UITextCD>(ui, uiName, "Text_BeginSomeTimeCD")) {
    // Clamps before multiplying, as the product could otherwise overflow. 90 seconds become 90000
    // ms, while the largest input is cut to 2^50 s, about 1.13e18 ms, against a 64-bit limit of
    // about 9.22e18. That leaves room to add the clock below. Negative lengths are kept and give
    // an end before the present.
    const int64_t length = std::clamp(lastTime, -kLongestSeconds, kLongestSeconds) * 1000;
    countdown->BeginCD(format, TimeMgr::clientStartup() + length, static_cast<CDType>(type));
  }
}

void TextCD_OnComplete(UIBehaviour& ui, std::string_view uiName, Action onComplete) {
  // Adds the countdown if there is none, so a script can register the callback before it begins
  // one.
  if (auto* countdown = EnsureComponent<UITextCD>(ui, uiName, "Text_OnCDComplete")) {
    countdown->SetOnComplete(std::move(onComplete));
  }
}

void TextCD_OnMoment(UIBehaviour& ui, LuaMemberName funName, std::string_view uiName, int64_t moment, Action onMoment) {
  if (auto* countdown = EnsureComponent<UITextCD>(ui, uiName, funName)) {
    // `moment` goes on as given, in milliseconds; it is not scaled like the seconds of
    // `TextCD_BeginSomeTime`.
    countdown->SetOnMoment(moment, std::move(onMoment));
  }
}

void TextCD_Stop(UIBehaviour& ui, std::string_view uiName) {
  // Uses a plain lookup, so stopping a child without a countdown does not add one.
  if (auto* countdown = CheckComponent<UITextCD>(ui, uiName, "Text_StopCD")) countdown->StopCD();
}

void TextCD_Pause(UIBehaviour& ui, std::string_view uiName) {
  if (auto* countdown = CheckComponent<UITextCD>(ui, uiName, "Text_PauseCD")) countdown->Pause();
}

void TextCD_Resume(UIBehaviour& ui, std::string_view uiName) {
  // Like pausing, this needs an existing countdown and creates none.
  if (auto* countdown = CheckComponent<UITextCD>(ui, uiName, "Text_ResumeCD")) countdown->Resume();
}

}  // namespace vostrel

#include "ui/base/ui_event_handler.h"

namespace vostrel {

void UIEventHandler::AddRegistration(bool isScript, const Callback& callback) {
  ++(isScript ? _scriptEventCount : _nativeEventCount);
  // A callback that serves several children is listed once.
  _handler.Remove(callback);
  _handler.Add(callback);
}

void UIEventHandler::RemoveRegistration(bool isScript, const Callback& callback) {
  --(isScript ? _scriptEventCount : _nativeEventCount);
  _handler.Remove(callback);
}

void UIEventHandler::OnReuse() { *this = {}; }

}  // namespace vostrel

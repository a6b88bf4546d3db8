/*
 * Polls the pointer in `Update` and turns its edges into signals through one shared state. A press
 * stores its world position and its time, and the release that follows weighs both to decide on a
 * click. Fingers are handled apart from this, through callbacks that `Init` hooks up, so `Init`
 * comes before the first drag that is to be reported.
 */
#include "app/services/input_mgr.h"

#include <optional>

#include "app/services/camera_mgr.h"
#include "app/services/finger_handler.h"
#include "app/services/time_mgr.h"
#include "core/math/math_utility.h"
#include "engine/base/immortal.h"
#include "engine/canvas/pointer_system.h"
#include "engine/render/camera.h"
#include "events/event_mgr.h"

namespace vostrel {
namespace {

struct InputState {
  Signal<> onButtonDown;
  Signal<> onButtonUp;
  Signal<> onClick;
  Vector3 pressDownPos;
  bool isButtonDown = false;
  std::int64_t buttonDownTime = 0;
  FingerHandler fingerHandler;
};

InputState& State() { return Immortal<InputState>(); }

/// Only an orthographic camera puts a screen point at one place in the world.
std::optional<Vector3> PointerInWorld() {
  const Camera* camera = CameraMgr::mainCam();
  if (!camera || !camera->orthographic() || camera->orthographicSize() == 0) return std::nullopt;
  return CameraMgr::ScreenToWorldPoint(WithZ(Input::mousePosition()));
}

void Press(InputState& state) {
  // While a finger is down the first touch is tested, otherwise the mouse. Leaving here keeps
  // `isButtonDown` false, so the matching release is ignored too.
  if (PointerSystem::IsOverUi(Input::touches().empty() ? kMouseFingerId : Input::touches().front().fingerId)) return;
  state.isButtonDown = true;
  state.pressDownPos = PointerInWorld().value_or(state.pressDownPos);
  state.buttonDownTime = TimeMgr::clientStartup();
  state.onButtonDown();
}

void Release(InputState& state) {
  state.isButtonDown = false;
  state.onButtonUp();
  const std::optional<Vector3> pointer = PointerInWorld();
  if (!pointer) return;
  // Only x and y count. Moving 0.6 along both gives 0.72, near enough for a click; 0.8 along both
  // gives 1.28, which is not.
  const float moved = MathUtility::SqrDistance(state.pressDownPos.x, state.pressDownPos.y, pointer->x, pointer->y);
  if (moved < InputMgr::CLICK_DIS && TimeMgr::clientStartup() <= state.buttonDownTime + InputMgr::CLICK_TIME) {
    state.onClick();
  }
}

void OnTwoFingerMove(float dis) { EventMgr::Notify(EventId::CS_OnTwoFingetMove, dis); }

void OnOneFingerMove(Vector3 /*dir*/, float dis) { OnTwoFingerMove(dis); }

}  // namespace

void InputMgr::Init() {
  State().fingerHandler.SetOnOneFingerMove(&OnOneFingerMove);
  State().fingerHandler.SetOnTwoFingerMove(&OnTwoFingerMove);
}

void InputMgr::Update() {
  InputState& state = State();
  if (!state.isButtonDown && Input::MouseWentDown()) Press(state);
  // Not an `else`: a press and a release seen in the same update both go through.
  if (state.isButtonDown && Input::MouseWentUp()) Release(state);
  state.fingerHandler.Update(Input::touches());
}

Signal<>& InputMgr::onButtonDown() { return State().onButtonDown; }

Signal<>& InputMgr::onButtonUp() { return State().onButtonUp; }

Signal<>& InputMgr::onClick() { return State().onClick; }

}  // namespace vostrel

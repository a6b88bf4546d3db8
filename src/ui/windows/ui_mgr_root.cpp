// The side of `UIMgr` that builds the UI root and answers for it.

#include "app/services/camera_mgr.h"
#include "engine/base/immortal.h"
#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "ui/windows/raycast_targets.h"
#include "ui/windows/ui_layer_mgr.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

struct RootState {
  Weak<Canvas> uiCanvas;
  Weak<RectTransform> uiView;
  Weak<RectTransform> uiPool;
  Vector2 lastClickPos;
};

RootState& State() { return Immortal<RootState>(); }

// Clears only the depth, so that the UI is drawn over the picture that is already there. The near
// plane at -10 and the far plane at 10 take in objects on both sides of the camera's own plane.
Camera* CreateCamera(Transform* root) {
  auto* camera = SceneObject::Create("UICamera", root)->AddComponent<Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(1);
  camera->SetNearClip(-10);
  camera->SetFarClip(10);
  camera->SetDepth(2);
  camera->SetClearMode(ClearMode::Depth);
  camera->SetCullingMask(GUIHelper::UI_LAYER_MASK());
  return camera;
}

}  // namespace

void UIMgr::InitRoot() {
  RootState& state = State();
  // The canvas is held weakly, so a second call does nothing while the root lives, yet can build a
  // new one after it was destroyed.
  if (state.uiCanvas) return;
  SceneObject* root = SceneObject::CreateRect("UICanvas");
  root->MakePersistent();
  // Its children are made on its layer.
  root->SetLayer(UIDef::ActiveUILayer());
  // Stored before the children are made, because `CreateParkingPlace` finds its parent through
  // `uiRootRect`.
  state.uiCanvas = root->AddComponent<Canvas>();
  root->AddComponent<ScreenScaler>()->SetReferenceSize(UIDef::UIResolution);

  Camera* camera = CreateCamera(root->transform());
  CameraMgr::SetUiCam(camera);
  state.uiCanvas->SetCamera(camera);

  state.uiView = SceneObject::CreateRect("UIMainView", root->transform())->rectTransform();
  state.uiView->FillParent();
  // Needs `uiView` stored and stretched over the root first, as the layers are built under it.
  UILayerMgr::Init(uiView());

  state.uiPool = CreateParkingPlace("UI_Pool");
}

RectTransform* UIMgr::CreateParkingPlace(std::string_view name) {
  SceneObject* place = SceneObject::CreateRect(std::string(name), uiRootRect());
  place->SetLayer(UIDef::InactiveUILayer());
  place->rectTransform()->SetAnchoredPosition(UIDef::InActivePos);
  return place->rectTransform();
}

Canvas* UIMgr::uiCanvas() { return State().uiCanvas.get(); }
SceneObject* UIMgr::uiRoot() { return uiCanvas() ? uiCanvas()->object() : nullptr; }
RectTransform* UIMgr::uiRootRect() { return uiCanvas() ? uiCanvas()->rectTransform() : nullptr; }
RectTransform* UIMgr::uiView() { return State().uiView.get(); }
RectTransform* UIMgr::uiPool() { return State().uiPool.get(); }

// Without a canvas the factor is 1, so that conversions leave values unchanged and a division by
// it stays defined.
float UIMgr::scaleFactor() { return uiCanvas() ? uiCanvas()->scaleFactor() : 1; }
Vector2 UIMgr::GetUIRootSize() { return uiRootRect() ? uiRootRect()->rect().size() : Vector2{}; }

Vector2 UIMgr::lastClickPos() { return State().lastClickPos; }
void UIMgr::SetLastClickPos(Vector2 position) { State().lastClickPos = position; }
// The middle counts as right: on a screen 1920 wide, 959 is left and 960 is not.
bool UIMgr::IsUILastClickScreenLeft() { return lastClickPos().x < Screen::size().x / 2; }

}  // namespace vostrel

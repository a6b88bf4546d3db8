/*
 * Checks the UI helpers and the rebuild logger on small scene trees. AddImage and Panel hang
 * images under the UI layers, frames are run so that the layers take them in, and the answers are
 * compared with points or objects worked out by hand. The opener test starts a child process
 * instead and reads back what it received.
 */
#include "ui/windows/ui_helper.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/raycaster.h"
#include "support/folders.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/pointer.h"
#include "ui/widgets/ui_rebuild_logger.h"
#include "ui/windows/raycast_targets.h"
#include "ui/windows/ui_behaviour.h"
#include "ui/windows/ui_layer_mgr.h"
#include "ui/windows/ui_mgr.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

Image& AddImage(std::string name, Transform* parent) {
  return *SceneObject::CreateRect(std::move(name), parent)->AddComponent<Image>();
}

// InitRoot runs on each call, so repeating it must leave images already hung under another layer
// in place.
Transform* Panel(UILayerType type) {
  UIMgr::InitRoot();
  return UILayerMgr::GetLayer(type).rectTransform();
}

TEST(UIHelper, FindsTheMovingEdgeOfAFill) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Vector2 edge;
  };
  using enum FillMethod;
  Image& image = AddImage("Bar", nullptr);
  image.rectTransform()->SetSizeDelta({200, 80});
  // Points are relative to the image's centre. A quarter filled from the left ends at -100 + 0.25
  // * 200 = -50. Radial fills turn clockwise on a circle of radius 40, half the height, so a
  // quarter from the top (origin 2) points right, to {40, 0}.
  for (const auto& [method, origin, amount, edge] :
       {Case{Horizontal, 0, 0.25f, {-50, 0}}, Case{Horizontal, 1, 0.25f, {50, 0}}, Case{Vertical, 0, 1, {0, 40}},
        Case{Vertical, 1, 0.75f, {0, -20}}, Case{Radial360, 2, 0.25f, {40, 0}}, Case{Radial360, 0, 0, {0, -40}},
        Case{Radial360, 3, 0.25f, {0, 40}}}) {
    image.SetFillMethod(method, origin);
    image.SetFillAmount(amount);
    const Vector2 found = method == Horizontal ? UIHelper::CalcHorizontalFillPos(image)
                          : method == Vertical ? UIHelper::CalcVerticalFillPos(image)
                                               : UIHelper::Calc360FillPos(image);
    EXPECT_LT((found - edge).magnitude(), 1e-3f) << EnumName(method) << " from " << origin;
  }
  // Reuses the last case, whose edge is {0, 40}; the argument adds half of itself, 40 + 10 = 50.
  EXPECT_NEAR(UIHelper::Calc360FillPos(image, 20).y, 50, 1e-3f);
}

TEST(UIHelper, ListsWhatLiesUnderAPointByLayerAndFindsItsWindow) {
  Image& popup = AddImage("Popup", Panel(UILayerType::Popup));
  Image& home = AddImage("Home", Panel(UILayerType::Home));
  for (const Image* image : {&popup, &home}) GUIHelper::AddGraphicRaycaster(image->transform()->parent()->object());
  auto* window = home.object()->AddComponent<UIBehaviour>();
  RunFrames();

  std::vector<RaycastHit> hits;
  UIHelper::GetOverUIObjects(Vector2{375, 667}, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object, popup.object());
  EXPECT_EQ(UIHelper::GetParentUI(popup.object()), nullptr);
  EXPECT_EQ(UIHelper::GetParentUI(AddImage("Icon", home.transform()).object()), window);

  PointerEvent drag;
  drag.position = {375, 667};
  drag.dragging = true;
  // A dragging pointer yields nothing, and the two earlier hits must be cleared from the vector.
  UIHelper::GetOverUIObjects(drag, hits);
  EXPECT_TRUE(hits.empty());
}

TEST(UIHelper, AnAddressReachesTheOpenerAsOneArgument) {
  const TempFolder folder;
  const std::string opener = folder.path() + "/xdg-open";
  // The bar after each argument makes their number visible. Moving the finished file into place
  // keeps the polling loop from reading half of it, and mv has a full path because PATH will hold
  // this folder alone.
  WriteFile(opener, "#!/bin/sh\nprintf '%s|' \"$@\" >\"$0.part\" && /bin/mv \"$0.part\" \"$0.got\"\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  setenv("PATH", folder.path().c_str(), 1);

  const LogCapture log;
  UIHelper::OpenUrl("--help");
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("not an address")));
  UIHelper::OpenUrl("https://example.org/?a=1 b;$(c)");
  for (int i = 0; i < 1000 && !ReadFile(opener + ".got"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadFile(opener + ".got"), "https://example.org/?a=1 b;$(c)|");
}

TEST(UIRebuildLogger, NamesWhatIsRebuiltAndNothingElse) {
  Image& busy = AddImage("Busy", Panel(UILayerType::Home));
  AddImage("Calm", Panel(UILayerType::Home));
  Image& counter = AddImage("DebugFps", Panel(UILayerType::Debug));
  counter.object()->AddComponent<Canvas>();
  RunFrames();
  auto* logger = SceneObject::Create("Logger")->AddComponent<UIRebuildLogger>();

  const LogCapture log;
  for (const bool frameMode : {false, true}) {
    logger->frameMode = frameMode;
    busy.MarkVerticesDirty();
    counter.MarkVerticesDirty();
    RunFrames(2);
  }
  const std::string line = "Graphic rebuild of UICanvas/UIMainView/Home/Busy on canvas Home";
  // One frame before the loop and two in its first pass make the next rebuild fall in frame 4. The
  // dirtied counter on the Debug layer is left out.
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr(line), HasSubstr("当前帧<color=#66ccff>4</color>:\n" + line)));
}

}  // namespace
}  // namespace vostrel

/*
 * Keeps interface objects over moving entities. AddBillboard takes the first free place of one
 * shared pool and hands out its index as the id, which the other calls use until RemoveBillboard
 * frees the place. A place makes its object from the cached template and then shows or hides it
 * from one target to the next. Update must run regularly, as it moves shown billboards after their
 * targets. Element calls find a child by name and set its text, visibility, fill or countdown.
 */
#include "world/billboard_mgr.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>

#include "app/services/camera_mgr.h"
#include "app/services/time_mgr.h"
#include "config/tables/window_tables.h"
#include "core/log/log.h"
#include "engine/assets/template.h"
#include "engine/base/immortal.h"
#include "engine/scene/instancing.h"
#include "res/load/bundle_ref.h"
#include "res/load/res_mgr.h"
#include "ui/widgets/image_fills.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/ui_text_cd.h"
#include "ui/windows/ui_layer_mgr.h"
#include "world/entity/entity_billboard.h"

namespace vostrel {
namespace {

/// A place in the pool. It keeps its object from one target to the next.
class Billboard {
 public:
  // The reference is weak, so a target destroyed without RemoveBillboard frees the place as well.
  bool isUsed() const { return static_cast<bool>(_target); }

  void SetTarget(EntityBillboard& target, const Template& original) {
    _target = &target;
    // Taken once; a later change of the target's hpOffset is not followed.
    _offset = target.hpOffset();
    // Makes AddBillboard refuse the same target while its object is being built.
    target.isAdding = true;
    // A reused place skips this while its object exists, so the object keeps the name of an
    // earlier target.
    if (!_rectTransform) {
      SceneObject* object = Instantiate(*original.root());
      object->SetName(target.name());
      _rectTransform = object->MakeRect();
      UILayerMgr::AddChild(UILayerType::Billboard, object->transform(), false);
    }
    target.isAdding = false;
    target.isAdded = true;
    Show();
  }

  void Show() {
    if (!_target || !_rectTransform || std::exchange(_isShow, true)) return;
    // Placed before it is switched on, so that it does not appear at its old position.
    _UpdateBillboardPos();
    _rectTransform->object()->SetActive(true);
  }

  void OnUpdate() const {
    if (_isShow && _target && _rectTransform && !_target->isLockedMove()) _UpdateBillboardPos();
  }

  void SetReuse() {
    if (EntityBillboard* target = std::exchange(_target, nullptr).get()) target->isAdding = target->isAdded = false;
    _isShow = false;
    if (_rectTransform) _rectTransform->object()->SetActive(false);
  }

  SceneObject* FindChild(std::string_view name) const {
    const Transform* child = _rectTransform ? _rectTransform->Find(name) : nullptr;
    return child ? child->object() : nullptr;
  }

 private:
  void _UpdateBillboardPos() const {
    // The offset is added in world space, before the projection to the screen.
    _rectTransform->SetAnchoredPosition(BillboardMgr::WorldPos2UIPos(_target->position() + _offset));
  }

  bool _isShow = false;
  Vector3 _offset;
  Weak<EntityBillboard> _target;
  Weak<RectTransform> _rectTransform;
};

struct BillboardPool {
  std::shared_ptr<Template> original;
  BundleRef bundle;
  // A deque, because growing at the end leaves pointers from CheckBillboard valid.
  std::deque<Billboard> billboards;
};

BillboardPool& State() { return Immortal<BillboardPool>(); }

/// The bundle's reference is kept for good.
bool CacheBillboard() {
  auto& original = State().original;
  // After a failed load this is still null, so the next AddBillboard tries again.
  if (original) return true;
  const auto row = UICfgMgr::GetByAssetName(BillboardMgr::kTemplateRow);
  if (!row) return false;
  auto [asset, bundle] = ResMgr::TryLoadAsset<Template>(row->assetPath, row->assetName);
  original = std::move(asset);
  State().bundle = std::move(bundle);
  return original != nullptr;
}

Billboard* CheckBillboard(int id, std::string_view operation) {
  auto& billboards = State().billboards;
  const int count = static_cast<int>(billboards.size());
  // Only the bounds count: the id of a freed place passes too, and later means that place's next
  // target. Forget an id once it is removed.
  if (id >= 0 && id < count) return &billboards[id];
  Log::Err("{0} error：id = {1}, range = 0-{2}", operation, id, count - 1);
  return nullptr;
}

SceneObject* CheckElement(int id, std::string_view uiName, std::string_view operation) {
  const Billboard* billboard = CheckBillboard(id, operation);
  if (!billboard) return nullptr;
  SceneObject* child = billboard->FindChild(uiName);
  if (!child) Log::Err("Billboard child is not found: name = {0}", uiName);
  return child;
}

}  // namespace

bool BillboardMgr::AddBillboard(EntityBillboard& target, int& id) {
  if (target.isAdded || target.isAdding) {
    Log::Err<BillboardMgr>("Billboard is exist or loading!");
    return false;
  }
  if (!CacheBillboard()) return false;
  auto& billboards = State().billboards;
  // With places used, free, used the id is 1; with all three used, find gives the end, the id is 3
  // and the pool grows.
  id = static_cast<int>(std::ranges::find(billboards, false, &Billboard::isUsed) - billboards.begin());
  if (id == std::ssize(billboards)) billboards.emplace_back();
  billboards[id].SetTarget(target, *State().original);
  return true;
}

void BillboardMgr::RemoveBillboard(int id) {
  if (Billboard* billboard = CheckBillboard(id, "Remove Billboard")) billboard->SetReuse();
}

void BillboardMgr::ShowBillboard(int id) {
  if (Billboard* billboard = CheckBillboard(id, "Show Billboard")) billboard->Show();
}

void BillboardMgr::HideBillboard(int id) { CheckBillboard(id, "Hide Billboard"); }
void BillboardMgr::PlayEffect(int id, int /*fxId*/) { CheckBillboard(id, "Play Billboard fx"); }
void BillboardMgr::StopEffect(int id, int /*fxId*/) { CheckBillboard(id, "Stop Billboard fx"); }

void BillboardMgr::Update() {
  for (const Billboard& billboard : State().billboards) billboard.OnUpdate();
}

Vector2 BillboardMgr::WorldPos2UIPos(Vector3 pos) {
  const Vector3 screen = CameraMgr::WorldToScreenPoint(pos);
  // A point that the layer cannot convert becomes a default Vector2.
  return UILayerMgr::ScreenPointToLocalPointInRectangle(UILayerType::Billboard, {screen.x, screen.y})
      .value_or(Vector2{});
}

void BillboardMgr::SetElementActive(int id, std::string_view uiName, bool active) {
  const Billboard* billboard = CheckBillboard(id, "Set Billboard active");
  // A missing child is passed over without a log, unlike in CheckElement.
  if (SceneObject* child = billboard ? billboard->FindChild(uiName) : nullptr) child->SetActive(active);
}

void BillboardMgr::SetElementText(int id, std::string_view uiName, std::string_view text) {
  const SceneObject* child = CheckElement(id, uiName, "Set Billboard text");
  if (!child) return;
  // The text widget must be on the child already; fill and countdown widgets are added when
  // absent.
  auto* widget = child->GetComponent<UIText>();
  if (!widget) return Log::Err<BillboardMgr>("UIText is not found， uiName = {0}", uiName);
  widget->SetText(text);
}

void BillboardMgr::BeginAutoFillMount(int id, std::string_view uiName, int startTime, int endTime, bool isReverse,
                                      Action onComplete) {
  if (SceneObject* child = CheckElement(id, uiName, "Begin Billboard auto fill")) {
    child->GetOrAddComponent<UIAutoFillMount>()->BeginAutoFill(startTime, endTime, isReverse, std::move(onComplete));
  }
}

void BillboardMgr::StopAutoFillMount(int id, std::string_view uiName) {
  if (SceneObject* child = CheckElement(id, uiName, "Stop Billboard auto fill")) {
    child->GetOrAddComponent<UIAutoFillMount>()->CancelFill();
  }
}

void BillboardMgr::BeginAutoCoundown(int id, std::string_view uiName, int endTime, std::string_view format) {
  SceneObject* child = CheckElement(id, uiName, "Begin Billboard auto coundown");
  if (!child) return;
  // Turns a server time in seconds into the client clock's milliseconds. With endTime 130, server
  // second 100 and client clock 5000, the end is 5000 + 30 * 1000 = 35000. The 64-bit arithmetic
  // keeps a long wait from overflowing int.
  const int64_t end = TimeMgr::clientStartup() + (int64_t{endTime} - TimeMgr::serverSecond()) * 1000;
  child->GetOrAddComponent<UITextCD>()->BeginCD(format, end, CDType::Sec);
}

}  // namespace vostrel

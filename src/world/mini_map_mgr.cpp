/*
 * Pairs entities with icons in the container of a bound window. All state sits in one `MiniMap`,
 * where `indexByRid` leads from an entity to its place in `elems`. An entity gets a released icon
 * if there is one; otherwise the window is asked for a new one, which is paired when it arrives.
 * Removal only hides an icon and keeps it in the list, so the stored indexes hold until the window
 * is closed.
 */
#include "world/mini_map_mgr.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/services/user_mgr.h"
#include "core/log/log.h"
#include "engine/base/immortal.h"
#include "ui/widgets/ui_image.h"
#include "ui/windows/ui_base.h"
#include "world/actor/battle_actor.h"
#include "world/entity/entity_ext.h"
#include "world/entity/entity_kinds.h"

namespace vostrel {
namespace {

constexpr size_t kExpectedElems = 16;
constexpr float kRefreshSeconds = 0.1f;

// An icon and the entity it shows at present. Both are held weakly, since either can be destroyed
// while the list still has the icon.
class MiniMapElem {
 public:
  explicit MiniMapElem(Transform& elem) : _elemRT(elem.object()->MakeRect()) {}

  // An icon whose transform is gone is never free, so it is not handed out again.
  bool isFree() const { return !_isRunning && _elemRT; }
  RectTransform* rectTransform() const { return _elemRT.get(); }

  void Restart(Entity& e) {
    _eRef = &e;
    _isRunning = true;
    SceneObject& object = *_elemRT->object();
    object.SetName(e.actor()->actorName());
    if (auto* icon = object.GetComponent<UIImage>()) icon->SetSpriteName(e.IsAvatar() ? "own" : "enemy");
    object.SetActive(true);
  }

  void Release() {
    _eRef = nullptr;
    _isRunning = false;
    if (_elemRT) _elemRT->object()->SetActive(false);
  }

  void Update() const {
    // While its walking is locked, an entity's icon keeps its last angle.
    if (!_eRef || !_elemRT || _eRef->IsLockMove()) return;
    const BattleActor& actor = *_eRef->actor();
    // The turn about the vertical axis changes sign on the map: 90 degrees becomes -90 about z.
    _elemRT->SetEulerAngles({0, 0, -actor.yEulerAngles()});
    if (!_eRef->IsAvatar()) _elemRT->SetAnchoredPosition(MiniMapMgr::WorldToMiniMapPos(actor.position()));
  }

 private:
  bool _isRunning = false;
  Weak<Entity> _eRef;
  Weak<RectTransform> _elemRT;
};

/// Its handles end with each binding, so an icon that was asked for under an earlier one is not taken.
struct MiniMap : Tracked {
  bool isBound() const { return ui && !ui->isDestroyed() && container; }

  void Run(size_t index, Entity& e) {
    indexByRid[e.rid()] = index;
    elems[index].Restart(e);
  }

  Weak<UIBase> ui;
  Weak<RectTransform> container;
  float radius = 0;
  float time = 0;
  Vector2 lastDirection;
  std::vector<MiniMapElem> elems;
  std::unordered_map<int, size_t> indexByRid;
};

MiniMap& State() { return Immortal<MiniMap>(); }

void RequestElem(Entity& e) {
  // Copied, because the callback may need the name to destroy the icon when the entity no longer
  // exists.
  const std::string name = e.actor()->actorName();
  const auto onAdded = [ui = State().ui, binding = Weak(&State()), entity = Weak(&e), name](Transform& child) {
    // The binding may have ended or the entity died since the request; the new icon then has no
    // use and is destroyed.
    if (!binding || EntityExt::CheckDead(entity.get())) return ui->DestroyUIElement(name);
    binding->elems.emplace_back(child);
    binding->Run(binding->elems.size() - 1, *entity);
  };
  State().ui->AddNewChild(State().container.get(), "MiniMapItem", name, onAdded);
}

}  // namespace

void MiniMapMgr::Init() {
  // Room made ahead, not a limit: a 17th icon makes the list grow.
  State().elems.reserve(kExpectedElems);
  State().indexByRid.reserve(kExpectedElems);
}

void MiniMapMgr::InitMimiMapUI(UIBase& ui, std::string_view containerName) {
  MiniMap& map = State();
  // Only a live binding is refused. If the window was destroyed without a close, the call goes on,
  // and `CloseMiniMapUI` below clears what the old binding left.
  if (map.isBound()) return Log::Err<MiniMapMgr>("Init minimap repeat!");
  const Transform* child = ui.FindChildUI(containerName);
  RectTransform* container = child ? child->rectTransform() : nullptr;
  if (!container) return Log::Err<MiniMapMgr>("MiniMap container is null!");
  CloseMiniMapUI();
  map.ui = &ui;
  map.container = container;
  map.radius = container->rect().height;
}

void MiniMapMgr::CloseMiniMapUI() {
  MiniMap& map = State();
  // Requests still under way see their binding as ended. Without this, an icon of the old window
  // could join the list of the next one.
  map.ExpireHandles();
  map.ui = nullptr;
  map.container = nullptr;
  map.time = 0;
  map.elems.clear();
  map.indexByRid.clear();
}

void MiniMapMgr::AddMimiMapElem(Entity* e) {
  MiniMap& map = State();
  if (!map.isBound()) return Log::Warn<MiniMapMgr>("Add failed UI is not init!");
  if (EntityExt::CheckDead(e)) return Log::Err<MiniMapMgr>("Is dead?");
  if (map.indexByRid.contains(e->rid())) return;
  const auto free = std::ranges::find_if(map.elems, &MiniMapElem::isFree);
  if (free == map.elems.end()) return RequestElem(*e);
  // Under its old name the window would hand the icon out a second time.
  map.ui->ForgetChildUI(*free->rectTransform());
  map.Run(free - map.elems.begin(), *e);
}

void MiniMapMgr::RemoveMimiMapElem(const Entity* e) {
  if (!e) return;
  // `extract` takes the entry out and hands over its index in one step; an entity without an icon
  // gives an empty node and nothing happens.
  if (const auto entry = State().indexByRid.extract(e->rid())) State().elems[entry.mapped()].Release();
}

void MiniMapMgr::Update(float deltaTime) {
  MiniMap& map = State();
  if (!map.isBound()) return;
  // With steps of 0.04 s, three calls bring the time to 0.12 and the fourth refreshes. The excess
  // is not carried over, since the time restarts at 0.
  if (map.time < kRefreshSeconds) {
    map.time += deltaTime;
    return;
  }
  map.time = 0;
  for (const MiniMapElem& elem : map.elems) elem.Update();
}

Vector2 MiniMapMgr::WorldToMiniMapPos(Vector3 pos) {
  if (const Entity* avatar = UserMgr::user(); EntityExt::CheckValid(avatar)) {
    const Vector3 direction = avatar->actor()->Normalize(pos);
    // The height is dropped and z becomes the second coordinate. Without a valid avatar, the last
    // direction stays.
    State().lastDirection = {direction.x, direction.z};
  }
  return {};
}

Vector2 MiniMapMgr::lastDirection() { return State().lastDirection; }
float MiniMapMgr::miniMapRadius() { return State().radius; }

}  // namespace vostrel

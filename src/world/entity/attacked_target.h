#pragma once

#include <span>
#include <vector>

#include "world/actor/battle_actor.h"
#include "world/battle/entity_range_mgr.h"
#include "world/entity/entity_component.h"

namespace vostrel {

class BodyWatch;

/// A box on the ground, XZ, edges included.
struct GroundBox {
  float minX = 0;
  float maxX = 0;
  float minZ = 0;
  float maxZ = 0;
};

/// An entity can be hit for as long as this component of it is registered.
///
/// The registered ones are also filed by where their bodies stand, in a grid over the ground, so that a hit test can
/// look at its neighbours alone. A body is filed anew when its transform tells of a move; one whose moves go unheard,
/// as while its object is inactive, is looked at by every search.
class AttackedTarget final : public EntityComponent {
 public:
  /// Every registered one, each an `AttackedTarget`. A death or a removal moves the last into the gap and a creation
  /// may move them all, so pick the targets first and hit them afterwards.
  static std::span<GameComponent<Entity>* const> all() {
    const auto* list = ComponentRegistry<Entity>::GetComponents<AttackedTarget>();
    if (!list) return {};
    return *list;
  }

  /// Appends, in no set order, every registered one whose body's point may lie in the box, and some others. False, with
  /// nothing appended, when the box spans so many cells that a walk over `all()` costs less.
  static bool AppendNear(const GroundBox& box, std::vector<const AttackedTarget*>& found);
  /// The largest width plus height of any body registered so far.
  static float bodyReach();
  /// How many registered ones lie in no list, having no transform, as of the last `AppendNear`. No search finds them.
  static int unfiledCount();
  /// That of the component that a body's object gets when the body is first filed.
  static size_t watchSize();

  /// Its place in `all()`.
  int place() const { return _slot; }
  int rid() const { return _entity->rid(); }
  Vector3 position() const { return _actorRef->position(); }
  float height() const { return _dbaseRef->height; }
  float radius() const { return _dbaseRef->radius; }
  const SquareRange& range() const { return _entity->rangeMgr()->range(); }

  void Initialize(int hashCode, Entity* e) override {
    EntityComponent::Initialize(hashCode, e);
    _Register();
  }
  void OnReuse() override {
    _UnRegister();
    EntityComponent::OnReuse();
  }
  void OnDead() override { _UnRegister(); }
  void OnRevive() override { _Register(); }

 private:
  friend class BodyWatch;

  void _Register();
  void _UnRegister();
  void _MarkMoved();
  /// Files the body where it stands now.
  void _File();
  void _MoveTo(int list);

  /// The place in `all()`, or -1 while not registered.
  int _slot = -1;
  /// The grid's list that holds the body, or -1.
  int _list = -1;
  AttackedTarget* _previous = nullptr;
  AttackedTarget* _next = nullptr;
  bool _isMoved = false;
  Weak<BodyWatch> _watch;
};

}  // namespace vostrel

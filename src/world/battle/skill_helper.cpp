/*
 * Picks one entity from a candidate list, or shortens the list to a limit. Health strategies
 * compare ratios; the others compare squared distances, with preferred entities first where the
 * strategy has a preference. A single choice scans the list, while a longer selection is sorted in
 * place and cut. It holds no state and changes only the list it is given.
 */
#include "world/battle/skill_helper.h"

#include <algorithm>
#include <utility>

#include "core/math/math_utility.h"
#include "core/pools/list_pool.h"
#include "world/actor/battle_actor.h"
#include "world/entity/entity.h"

namespace vostrel {
namespace {

using Targets = std::vector<Entity*>;

auto SqrDistanceFrom(const Entity& src) {
  return [origin = src.actor()->position()](const Entity* entity) {
    return (entity->actor()->position() - origin).sqrMagnitude();
  };
}

// Without maximum health the ratio counts as 0, which puts the entity among the lowest.
float HpRatio(const Entity* entity) { return entity->dbase().maxHp() == 0 ? 0 : entity->dbase().hpPercent(); }

/// Whether a strategy puts the entity before the others, however near they are.
bool IsPreferred(const Entity& entity, SkillSelectType type, int val) {
  switch (type) {
    case SkillSelectType::SubType:
      return entity.dbase().cfgSubType == val;
    case SkillSelectType::AttackType:
      return entity.dbase().cfgAttackType == val;
    case SkillSelectType::Building:
      return entity.IsBuilding();
    default:
      return false;
  }
}

/// The first of equals; null when none is eligible.
Entity* Nearest(const Entity& src, const Targets& targets, auto isEligible) {
  const auto sqrDistance = SqrDistanceFrom(src);
  Entity* nearest = nullptr;
  float least = 0;
  for (Entity* target : targets) {
    if (!isEligible(*target)) continue;
    const float distance = sqrDistance(target);
    if (!nearest || distance < least) {
      nearest = target;
      least = distance;
    }
  }
  return nearest;
}

// The place breaks ties, since the library's stable sort allocates.
void SortBy(Targets& targets, auto key) {
  // Pairs compare by key, then by place: keys {5, 2, 5} sort to (2, 1), (5, 0), (5, 2).
  PooledList<std::pair<float, size_t>> order(targets.size());
  for (size_t i = 0; i < targets.size(); ++i) order.emplace_back(key(targets[i]), i);
  std::ranges::sort(order);
  // Read from a copy, since targets is overwritten as the loop goes.
  const PooledList<Entity*> unsorted(targets);
  for (size_t i = 0; i < targets.size(); ++i) targets[i] = unsorted[order[i].second];
}

void MovePreferredToFront(Targets& targets, SkillSelectType type, int val) {
  size_t front = 0;
  for (Entity*& target : targets) {
    if (IsPreferred(*target, type, val)) std::swap(target, targets[front++]);
  }
}

}  // namespace

Entity* SkillHelper::SelectSkillTarget(const Entity& src, SkillSelectType type, int val, const Targets& targets) {
  if (targets.empty()) return nullptr;
  // The reverse scan makes the last of equal maxima win: of ratios 1, 0.5 and 1 it is the third.
  // The lowest goes to the first of equals.
  if (type == SkillSelectType::MaxHp) return *std::ranges::max_element(targets.rbegin(), targets.rend(), {}, HpRatio);
  if (type == SkillSelectType::MinHp) return *std::ranges::min_element(targets, {}, HpRatio);

  if (type != SkillSelectType::Nearest) {
    const auto isPreferred = [&](const Entity& entity) { return IsPreferred(entity, type, val); };
    if (Entity* preferred = Nearest(src, targets, isPreferred)) return preferred;
  }
  const bool mayBeSource = type == SkillSelectType::Building;
  // Building lets the source compete here, where no distance can be below its own 0. With the
  // other strategies the source is returned only by the last line, when nobody else is in the
  // list.
  Entity* nearest = Nearest(src, targets, [&](const Entity& entity) { return mayBeSource || &entity != &src; });
  return nearest ? nearest : targets.front();
}

void SkillHelper::SelectSkillTargets(const Entity& src, SkillSelectType type, int val, int maxNum, Targets& targets) {
  // A list within the limit stays unsorted.
  if (maxNum <= 0 || maxNum >= std::ssize(targets)) return;
  if (type == SkillSelectType::MaxHp) {
    SortBy(targets, [](const Entity* entity) { return -HpRatio(entity); });
  } else if (type == SkillSelectType::MinHp) {
    SortBy(targets, HpRatio);
  } else {
    SortBy(targets, SqrDistanceFrom(src));
    MovePreferredToFront(targets, type, val);
  }
  targets.resize(maxNum);
}

}  // namespace vostrel

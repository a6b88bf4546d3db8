/*
 * Keeps two maps in step: from a name to its child, and from a child's instance id to its list of
 * names. Add and both Remove overloads change the two together, and Prefer reorders a list. Ids
 * serve as keys, so names can still be removed after the child itself is gone.
 */
#include "ui/windows/ui_child_cache.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace vostrel {

Transform* UIChildCache::Find(std::string_view name) const {
  const Entry* entry = FindOrNull(_name2Trans, name);
  Transform* child = entry ? entry->child.get() : nullptr;
  return child && !child->object()->isAwaitingDestruction() ? child : nullptr;
}

const std::string* UIChildCache::NameOf(const Transform& child) const {
  const auto found = _trans2Name.find(child.instanceId());
  return found != _trans2Name.end() ? &found->second.front() : nullptr;
}

void UIChildCache::Add(std::string_view name, Transform& child) {
  // Takes the name out of its former owner's list; emplace alone would keep the old entry.
  Remove(name);
  _name2Trans.emplace(name, Entry{&child, child.instanceId()});
  _trans2Name[child.instanceId()].emplace_back(name);
}

void UIChildCache::Prefer(std::string_view name) {
  const Entry* entry = FindOrNull(_name2Trans, name);
  if (!entry) return;
  std::vector<std::string>& names = _trans2Name.at(entry->childId);
  // With the names a, b, c, preferring c gives c, b, a.
  std::iter_swap(names.begin(), std::find(names.begin(), names.end(), name));
}

bool UIChildCache::Remove(std::string_view name) {
  const auto entry = _name2Trans.find(name);
  if (entry == _name2Trans.end()) return false;
  const auto names = _trans2Name.find(entry->second.childId);
  // The erased text is the map's own key, so the map entry has to go last.
  std::erase(names->second, entry->first);
  if (names->second.empty()) _trans2Name.erase(names);
  _name2Trans.erase(entry);
  return true;
}

std::vector<std::string> UIChildCache::Remove(const Transform& child) {
  auto names = _trans2Name.extract(child.instanceId());
  if (!names) return {};
  for (const std::string& name : names.mapped()) _name2Trans.erase(name);
  return std::move(names.mapped());
}

}  // namespace vostrel

/*
 * Builds behaviour trees from XML and hands them out by name. `AIMgr::Init` finds the file through
 * the battle settings and replaces the library with what `ParseAIFile` gives, which is one root
 * for each `ai_set`, filled depth first from the nested `node` elements. A bad node or set is told
 * of and skipped while the rest is built, but a file that is not well-formed gives no trees. Trees
 * are shared, so one in use outlives a replacement of the library.
 */
#include "world/ai/ai_mgr.h"

#include <pugixml.hpp>

#include "config/tables/skill_tables.h"
#include "core/log/log.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/base/line_number.h"
#include "res/update/res_helper.h"

namespace vostrel {
namespace {

/// Reading, walking and freeing a tree all take stack for every level.
constexpr int kMaxDepth = 128;

// Gives the library a type of its own, by which `Immortal` is asked for it.
struct LoadedTrees : AILibrary {};

std::string ListOf(std::span<const std::string_view> names) {
  std::string list;
  for (const std::string_view name : names) list.append(list.empty() ? "" : ", ").append(name);
  return list;
}

/// Tells of a fault: to the check that asks, or in the log's own words.
class Faults {
 public:
  // Only a reference is kept, so the callback must outlive this object. An empty one sends the
  // faults to the log.
  explicit Faults(const FaultAt& onFault) : _onFault(onFault) {}

  template <class... Args>
  void Tell(pugi::xml_node at, std::string_view logged, const std::string& told, const Args&... args) const {
    // `told` arrives fully formatted, while `args` fill in the logged wording only.
    if (_onFault) {
      _onFault(at.offset_debug(), told);
    } else {
      Log::Err(logged, args...);
    }
  }

 private:
  const FaultAt& _onFault;
};

void ParseChildren(pugi::xml_node element, AINode& parent, int depth, const Faults& faults) {
  for (const pugi::xml_node child : element.children("node")) {
    // The top nodes of a tree are at depth 0, so depths 0 to 127 are built, 128 levels in all. The
    // return at depth 128 also drops the later siblings, with one fault for the lot.
    if (depth == kMaxDepth) {
      return faults.Tell(child, "AI nodes are nested more than {0} deep",
                         Format("the node is nested more than {0} deep, so it and those in it are left out", kMaxDepth),
                         kMaxDepth);
    }
    const std::string_view type = child.attribute("type").value();
    std::unique_ptr<AINode> node = AINode::Create(type);
    if (!node) {
      faults.Tell(child, "Unkonw ai node, name = {0}",
                  Format("there is no AI node type {0}; the known ones are {1}", type, ListOf(AINode::TypeNames())),
                  type);
      // The children of an unknown node are not read, so faults among them go untold.
      continue;
    }
    node->ParseAIProperties(child);
    // A refused node is still read, so that all of a file's faults show at once.
    AINode& added = *node;
    if (const std::string_view refusal = parent.AddChild(std::move(node)); !refusal.empty()) {
      faults.Tell(child, "{0}",
                  Format("the {0} node has no room for this one, which is left out", element.attribute("type").value()),
                  refusal);
    }
    ParseChildren(child, added, depth + 1, faults);
  }
}

}  // namespace

AILibrary ParseAIFile(std::string_view text, const FaultAt& onFault) {
  AILibrary trees;
  // Empty text gives an empty library without a fault, whereas pugixml would report a missing
  // document element.
  if (text.empty()) return trees;
  const Faults faults(onFault);
  pugi::xml_document document;
  if (const auto parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
      !parsed) {
    if (onFault) {
      onFault(parsed.offset, Format("the AI file is not well-formed: {0}", parsed.description()));
    } else {
      Log::Err("The AI file is not well-formed in line {0}: {1}", LineNumberAt(text, parsed.offset),
               parsed.description());
    }
    // pugixml may keep what it read before the error, but none of it is used.
    return trees;
  }
  for (const pugi::xml_node set : document.child("behaviors").children("ai_set")) {
    const std::string_view name = set.attribute("name").value();
    // The first set of a name wins, and a later one is skipped unread. Sets without the attribute
    // share the empty name, so only the first of them is kept.
    if (trees.contains(name)) {
      faults.Tell(set, "AI name is repeated, name = {0}", Format("a second ai_set {0}, which is left out", name), name);
      continue;
    }
    auto root = std::make_shared<AIRoot>();
    ParseChildren(set, *root, 0, faults);
    trees.emplace(name, std::move(root));
  }
  return trees;
}

void AIMgr::Init() {
  const auto row = BattleGlobalConfigCfgMgr::GetById("AIFile");
  // This return and the one for a missing file leave the library as it was, so a failed second
  // call keeps the earlier trees.
  if (!row) return;
  const auto text = ResHelper::LoadTextBytes("", row->data).GetText();
  if (!text) return Log::Err("AI file is not found, name = {0}", row->data);
  Immortal<LoadedTrees>() = {ParseAIFile(*text)};
}

std::shared_ptr<const AIRoot> AIMgr::GetAI(std::string_view name) {
  if (const auto* tree = FindOrNull(Immortal<LoadedTrees>(), name)) return *tree;
  Log::Err("AI cfg is not found, name = {0}", name);
  return nullptr;
}

}  // namespace vostrel

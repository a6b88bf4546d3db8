#include "world/ai/ai_mgr.h"

#include <pugixml.hpp>

#include "config/tables/skill_tables.h"
#include "core/log/log.h"
#include "engine/base/immortal.h"
#include "engine/base/line_number.h"
#include "res/update/res_helper.h"

namespace vostrel {
namespace {

/// Reading, walking and freeing a tree all take stack for every level.
constexpr int kMaxDepth = 128;

struct LoadedTrees : AILibrary {};

void ParseChildren(pugi::xml_node element, AINode& parent, int depth) {
  for (const pugi::xml_node child : element.children("node")) {
    if (depth == kMaxDepth) return Log::Err("AI nodes are nested more than {0} deep", kMaxDepth);
    const std::string_view type = child.attribute("type").value();
    std::unique_ptr<AINode> node = AINode::Create(type);
    if (!node) {
      Log::Err("Unkonw ai node, name = {0}", type);
      continue;
    }
    node->ParseAIProperties(child);
    // A refused node is still read, so that all of a file's faults show at once.
    AINode& added = *node;
    parent.AddChild(std::move(node));
    ParseChildren(child, added, depth + 1);
  }
}

}  // namespace

AILibrary ParseAIFile(std::string_view text) {
  AILibrary trees;
  if (text.empty()) return trees;
  pugi::xml_document document;
  if (const auto parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
      !parsed) {
    Log::Err("The AI file is not well-formed in line {0}: {1}", LineNumberAt(text, parsed.offset),
             parsed.description());
    return trees;
  }
  for (const pugi::xml_node set : document.child("behaviors").children("ai_set")) {
    const std::string_view name = set.attribute("name").value();
    if (trees.contains(name)) {
      Log::Err("AI name is repeated, name = {0}", name);
      continue;
    }
    auto root = std::make_shared<AIRoot>();
    ParseChildren(set, *root, 0);
    trees.emplace(name, std::move(root));
  }
  return trees;
}

void AIMgr::Init() {
  const auto row = BattleGlobalConfigCfgMgr::GetById("AIFile");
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

/*
 * Defines the nodes of the behaviour trees and the table that makes them by name. A walk is a
 * chain of nested `Process` calls: composites ask their children in order and stop at the one that
 * decides, decorators turn the answer of a single child, and leaves pass the question to the
 * `IAIProcessor`. Nothing is remembered between walks, so each begins again at the top.
 */
#include "world/ai/ai_node.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vostrel {

// These four name themselves in the lines that tell of a refused child.

class CompositeNode : public AINode {
 public:
  std::string_view AddChild(std::unique_ptr<AINode>&& node) override {
    if (!node) return "[CompositeNode] aNode is null";
    _children.push_back(std::move(node));
    return {};
  }

 protected:
  /// Processes the children in order until one gives this answer.
  bool AnyAnswers(bool answer, IAIProcessor& processor) const {
    // `any_of` stops at the first match, so the children after it are not asked and their leaves
    // do not act. Without children it gives false.
    return std::any_of(_children.begin(), _children.end(),
                       [&](const auto& child) { return child->Process(processor) == answer; });
  }

 private:
  std::vector<std::unique_ptr<AINode>> _children;
};

class DecoratorNode : public AINode {
 public:
  std::string_view AddChild(std::unique_ptr<AINode>&& node) override {
    // Tested before the move, so that the first child stays and the refused node is still the
    // caller's.
    if (_child) return "[DecoratorNode] 装饰节点不应该拥有多于一个子节点";
    _child = std::move(node);
    return {};
  }

  // The child is processed even where `Decorate` ignores its answer, for what its leaves do.
  // Without a child the result is false for each decorator, `TrueNode` and `NotNode` included.
  bool Process(IAIProcessor& processor) const override { return _child && Decorate(_child->Process(processor)); }

 private:
  virtual bool Decorate(bool answer) const = 0;

  std::unique_ptr<AINode> _child;
};

class ConditionNode : public AINode {
  // Private here, yet callable through `AINode`, where it is public.
  std::string_view AddChild(std::unique_ptr<AINode>&&) override {
    return "[ConditionNode] 条件节点作为叶子节点，不应该拥有子节点";
  }
};

class ActionNode : public AINode {
  std::string_view AddChild(std::unique_ptr<AINode>&&) override {
    return "[ActionNode] 行为节点作为叶子节点，不应该拥有子节点";
  }
};

namespace {

// Children that would answer false, true, true give true after two calls; an empty selector gives
// false.
class SelectorNode final : public CompositeNode {
  bool Process(IAIProcessor& processor) const override { return AnyAnswers(true, processor); }
};

// Children that would answer true, false, true give false after two calls; an empty sequence gives
// true.
class SequenceNode final : public CompositeNode {
  bool Process(IAIProcessor& processor) const override { return !AnyAnswers(false, processor); }
};

class NotNode final : public DecoratorNode {
  bool Decorate(bool answer) const override { return !answer; }
};

class TrueNode final : public DecoratorNode {
  bool Decorate(bool) const override { return true; }
};

class FalseNode final : public DecoratorNode {
  bool Decorate(bool) const override { return false; }
};

// The question is a template argument, so a leaf stores nothing, and the call still reaches the
// processor's own override.
template <class Kind, bool (IAIProcessor::*kAsk)()>
class Leaf final : public Kind {
  bool Process(IAIProcessor& processor) const override { return (processor.*kAsk)(); }
};

template <class T>
std::unique_ptr<AINode> Make() {
  return std::make_unique<T>();
}

// The names are matched exactly, case included, against the `type` attributes of the AI file.
// `Create` and `TypeNames` both read this table, so a row added here is known to both.
constexpr struct {
  std::string_view name;
  std::unique_ptr<AINode> (*make)();
} kNodeTypes[] = {
    {"SelectorNode", Make<SelectorNode>},
    {"SequenceNode", Make<SequenceNode>},
    {"NotNode", Make<NotNode>},
    {"TrueNode", Make<TrueNode>},
    {"FalseNode", Make<FalseNode>},
    {"IsMoveable", Make<Leaf<ConditionNode, &IAIProcessor::IsMoveable>>},
    {"IsImmovable", Make<Leaf<ConditionNode, &IAIProcessor::IsImmovable>>},
    {"IsSkillsEnabled", Make<Leaf<ConditionNode, &IAIProcessor::IsSkillsEnabled>>},
    {"FindSkillTarget", Make<Leaf<ActionNode, &IAIProcessor::FindSkillTarget>>},
    {"TryCastSkill", Make<Leaf<ActionNode, &IAIProcessor::TryCastSkill>>},
    {"CheckPosition", Make<Leaf<ActionNode, &IAIProcessor::CheckPosition>>},
};

}  // namespace

std::span<const std::string_view> AINode::TypeNames() {
  // Built on the first call and static, since the returned span points into it.
  static const auto kNames = [] {
    std::array<std::string_view, std::size(kNodeTypes)> names;
    std::ranges::transform(kNodeTypes, names.begin(), [](const auto& type) { return type.name; });
    return names;
  }();
  return kNames;
}

std::unique_ptr<AINode> AINode::Create(std::string_view type) {
  for (const auto& nodeType : kNodeTypes) {
    if (nodeType.name == type) return nodeType.make();
  }
  return nullptr;
}

}  // namespace vostrel

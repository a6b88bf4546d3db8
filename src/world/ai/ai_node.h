#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace vostrel {

/// What the leaves of a behaviour tree ask of the one who thinks with it.
class IAIProcessor {
 public:
  virtual bool FindSkillTarget() = 0;
  virtual bool TryCastSkill() = 0;
  virtual bool CheckPosition() = 0;
  virtual bool IsMoveable() = 0;
  virtual bool IsImmovable() = 0;
  virtual bool IsSkillsEnabled() = 0;

 protected:
  ~IAIProcessor() = default;
};

/// A node of a behaviour tree. It holds nothing of any one entity, so all share the trees.
class AINode {
 public:
  /// A node of the type that the AI file calls so, or null.
  static std::unique_ptr<AINode> Create(std::string_view type);
  /// The types that `Create` knows.
  static std::span<const std::string_view> TypeNames();

  virtual ~AINode() = default;
  /// For a type of node that has settings in its element. None of the present ones has.
  virtual void ParseAIProperties(const pugi::xml_node& /*element*/) {}
  /// Takes the node, or refuses it and leaves it with the caller. A refusal returns the error line that tells of it.
  virtual std::string_view AddChild(std::unique_ptr<AINode>&& node) = 0;
  virtual bool Process(IAIProcessor& processor) const = 0;
};

/// A whole tree. It keeps the last node that it is given, and answers false without one.
class AIRoot final : public AINode {
 public:
  std::string_view AddChild(std::unique_ptr<AINode>&& node) override {
    _aiRoot = std::move(node);
    return {};
  }
  bool Process(IAIProcessor& processor) const override { return _aiRoot && _aiRoot->Process(processor); }

 private:
  std::unique_ptr<AINode> _aiRoot;
};

}  // namespace vostrel

/*
 * Feeds small XML behaviour files to the parser and checks the trees that come out, without a
 * world or entities. String helpers build the XML, and a recorder takes the place of the entity,
 * so that a run shrinks to one short string: the questions in order and the tree's answer. The
 * last test reaches its tree through AIMgr, whose state is static and filled by Init, so Init has
 * to run again after the file changes.
 */
#include <gmock/gmock.h>

#include "config/tables/skill_tables.h"
#include "support/log_capture.h"
#include "support/table_rows.h"
#include "world/ai/ai_mgr.h"

namespace vostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Notes a letter for each question. The three actions and `IsMoveable` succeed; the other two conditions fail.
struct Recorder final : IAIProcessor {
  // Capitals stand for actions and small letters for conditions: Fi- is an action that succeeded,
  // a condition that failed and a failed tree.
  bool FindSkillTarget() override { return Note('F', true); }
  bool TryCastSkill() override { return Note('T', true); }
  bool CheckPosition() override { return Note('C', true); }
  bool IsMoveable() override { return Note('m', true); }
  bool IsImmovable() override { return Note('i', false); }
  bool IsSkillsEnabled() override { return Note('s', false); }
  bool Note(char letter, bool answer) {
    asked += letter;
    return answer;
  }

  std::string asked;
};

std::string Node(const std::string& type, const std::string& children = "") {
  return "<node type='" + type + "'>" + children + "</node>";
}

std::string Set(const std::string& name, const std::string& nodes) {
  return "<ai_set name='" + name + "'>" + nodes + "</ai_set>";
}

std::string File(const std::string& sets) { return "<behaviors>" + sets + "</behaviors>"; }

/// The questions in order, then "+" or "-" for the tree's answer.
std::string Trace(const AIRoot& tree) {
  Recorder recorder;
  // The tree runs in a statement of its own, because the operands of + have no fixed order and the
  // letters could otherwise be read too early.
  const bool answer = tree.Process(recorder);
  return recorder.asked + (answer ? '+' : '-');
}

TEST(BehaviourTree, EachNodeAsksAndAnswersAsItsTypeSays) {
  const std::string yes = Node("IsMoveable");
  const std::string no = Node("IsImmovable");
  struct Case {
    std::string nodes, trace, error;
  };
  // A trace also shows what is skipped: in isT+ the selector stops at the cast and does not ask m.
  // Of several top nodes the last counts, so yes + no gives i-, whereas a NotNode keeps its first
  // child and logs an error.
  for (const auto& [nodes, trace, error] : std::vector<Case>{
           {Node("SelectorNode", no + Node("IsSkillsEnabled") + Node("TryCastSkill") + yes), "isT+"},
           {Node("SelectorNode", no + no), "ii-"},
           {Node("SelectorNode"), "-"},
           {Node("SequenceNode", Node("FindSkillTarget") + no + yes), "Fi-"},
           {Node("SequenceNode", yes + Node("CheckPosition")), "mC+"},
           {Node("SequenceNode", "<comment/>"), "+"},
           {Node("NotNode", yes), "m-"},
           {Node("NotNode", no), "i+"},
           {Node("TrueNode", no), "i+"},
           {Node("FalseNode", yes), "m-"},
           {Node("NotNode"), "-"},
           {Node("TrueNode"), "-"},
           {"", "-"},
           {yes + no, "i-"},
           {Node("NotNode", no + yes), "i+", "[DecoratorNode] 装饰节点不应该拥有多于一个子节点"},
           {Node("IsMoveable", Node("NotNode", no)), "m+", "[ConditionNode] 条件节点作为叶子节点，不应该拥有子节点"},
           {Node("TryCastSkill", no), "T+", "[ActionNode] 行为节点作为叶子节点，不应该拥有子节点"},
           {Node("SequenceNode", Node("Dance", no) + yes), "m+", "Unkonw ai node, name = Dance"},
       }) {
    SCOPED_TRACE(nodes);
    LogCapture log;
    EXPECT_EQ(Trace(*ParseAIFile(File(Set("A", nodes))).at("A")), trace);
    EXPECT_EQ(log.errors().size(), error.empty() ? 0 : 1);
    EXPECT_EQ(log.Count(error), log.errors().size());
  }
}

TEST(BehaviourTree, AFaultyFileLosesOnlyWhatIsFaulty) {
  std::string deep;
  // This depth would strain a parser or a tree walk that recurses without a limit. The set
  // survives and answers + as a childless sequence does.
  for (int level = 0; level < 100000; ++level) deep += "<node type='SequenceNode'>";
  for (int level = 0; level < 100000; ++level) deep += "</node>";
  LogCapture log;
  const AILibrary trees =
      ParseAIFile(File(Set("A", Node("IsMoveable")) + Set("A", Node("IsImmovable")) + Set("Deep", deep)));
  // The first A is kept; the second would give i-.
  EXPECT_EQ(Trace(*trees.at("A")), "m+");
  EXPECT_EQ(Trace(*trees.at("Deep")), "+");
  EXPECT_TRUE(ParseAIFile("<behaviors><ai_set").empty());
  EXPECT_TRUE(ParseAIFile("").empty());
  EXPECT_THAT(log.errors(),
              ElementsAre(HasSubstr("repeated, name = A"), HasSubstr("nested"), HasSubstr("well-formed")));
}

TEST(AIMgr, ReadsTheFileThatTheSettingNamesAndGoesOnWithoutIt) {
  TestPackage package;
  SetRows<BattleGlobalConfigCfgMgr>(package, {{"AIFile", "Battle/ai"}});
  LogCapture log;
  // The package has no such file yet, so Init logs its path, and asking for a tree logs a second
  // line and yields nothing.
  AIMgr::Init();
  EXPECT_FALSE(AIMgr::GetAI("A"));
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("Battle/ai"), HasSubstr("AI cfg is not found, name = A")));

  package.SetData("Battle/ai", File(Set("A", Node("CheckPosition"))));
  AIMgr::Init();
  EXPECT_EQ(Trace(*AIMgr::GetAI("A")), "C+");
}

}  // namespace
}  // namespace vostrel

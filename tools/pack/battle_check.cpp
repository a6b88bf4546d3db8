#include "pack/battle_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <set>

#include "config/new_conf_map.h"
#include "config/new_tab_conf_reader.h"
#include "config/tables/buff_tables.h"
#include "config/tables/hero_tables.h"
#include "config/tables/projectile_tables.h"
#include "config/tables/skill_tables.h"
#include "core/text/string_utility.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/line_number.h"
#include "pack/package.h"
#include "world/action/action_properties.h"
#include "world/action/action_set_reader.h"
#include "world/ai/ai_mgr.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;

/// The data files of a source tree by key, as the client finds them.
class DataFiles {
 public:
  explicit DataFiles(const std::string& source) {
    for (TreeFile& file : ListTree(fs::path(source) / "data")) _files.emplace(file.key(), std::move(file));
  }

  const TreeFile* Find(const std::string& key) const {
    const auto found = _files.find(key);
    return found == _files.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, TreeFile> _files;
};

/// Hands each row of the table's file to `visit`, made as loading makes it. A table that does not load has no rows
/// here: the table check tells why.
template <class Visit>
void VisitRows(const DataFiles& files, const TableSchema& schema, Visit visit) {
  const TreeFile* file = files.Find(Format("Cfg/{0}", schema.name));
  if (!file) return;
  const auto place = std::make_unique<std::max_align_t[]>(schema.rowSize / sizeof(std::max_align_t) + 1);
  try {
    NewTabConfReader(file->path.string(), file->Read()).ReadRows(SIZE_MAX, [&](const ConfRow& cells) {
      schema.makeRow(place.get(), cells);
      visit(static_cast<const void*>(place.get()));
      schema.destroyRow(place.get());
    });
  } catch (const DataError&) {
  }
}

template <class Mgr>
std::vector<typename Mgr::Row> RowsOf(const DataFiles& files) {
  std::vector<typename Mgr::Row> rows;
  VisitRows(files, Mgr::table().schema(),
            [&](const void* row) { rows.push_back(*static_cast<const typename Mgr::Row*>(row)); });
  return rows;
}

std::string Place(const TreeFile& file, std::string_view text, size_t offset) {
  // The parser places an element at its name.
  if (offset > 0 && offset <= text.size() && text[offset - 1] == '<') --offset;
  return Format("{0}:{1}:{2}", file.path.string(), LineNumberAt(text, offset), ColumnNumberAt(text, offset));
}

/// What an action of a set makes that can cast skills of its own: a trap, or the projectiles of a group.
struct Spawn {
  std::string_view table;
  int id = 0;
  std::string place;
};

class BattleChecker {
 public:
  BattleChecker(const std::string& source, ContentReport& report) : _files(source), _report(report) {}

  void Check() {
    for (const BattleGlobalConfigCfg& row : RowsOf<BattleGlobalConfigCfgMgr>(_files)) {
      if (row.id == "ActionSetFiles") {
        for (const std::string& name : row.strArrData) CheckActionSets(name);
      } else if (row.id == "AIFile") {
        CheckAI(row.data);
      }
    }
    CheckSpawningLoops();
  }

 private:
  void CheckActionSets(const std::string& key) {
    const TreeFile* file = _files.Find(key);
    if (!file) return;
    const std::string text = file->Read();
    std::map<std::string, std::vector<Spawn>> spawns;
    std::map<std::string, std::string> attacks;
    ActionSetChecks checks;
    checks.onFault = [&](size_t offset, const std::string& fault) {
      _report.errors.push_back(Format("{0}: {1}", Place(*file, text, offset), fault));
    };
    checks.onProperty = [&](const ActionSetData& set, const ActionData& action, std::string_view name,
                            std::string_view value, size_t offset) {
      const auto properties = ActionPropertiesOf(action.nodeName);
      const auto property = std::ranges::find(properties, name, &ActionProperty::name);
      // A hit of the set may cast the skill that its damage row names.
      if (action.nodeName == "ActionAttack") attacks.try_emplace(set.Name(), Place(*file, text, offset));
      if (property == properties.end() || property->table.empty()) return;
      const int id = StringUtility::ToValue<int>(value);
      if (id <= 0 && property->isOptional) return;
      if (!IdsOf(property->table).contains(id)) {
        checks.onFault(offset, Format("property {0}: {1} names no row of Cfg/{2}.txt", name, id, property->table));
      } else if (property->table == "Trap" || property->table == "AmmoGroup") {
        spawns[set.Name()].push_back({property->table, id, Place(*file, text, offset)});
      }
    };
    try {
      for (const ActionSetData& set : ReadActionSets(file->path.string(), text, &checks)) {
        // Of two sets with one name the first stays, as in the client.
        if (!_spawns.try_emplace(set.Name(), std::move(spawns[set.Name()])).second) continue;
        _exclusive.emplace(set.Name(), set.ASType() == ActionSetType::AST_ACT);
        if (const auto attack = attacks.find(set.Name()); attack != attacks.end()) _attacks.emplace(*attack);
      }
    } catch (const DataError& error) {
      _report.errors.push_back(error.what());
    }
  }

  void CheckAI(const std::string& key) {
    const TreeFile* file = _files.Find(key);
    if (!file) return;
    const std::string text = file->Read();
    ParseAIFile(text, [&](size_t offset, const std::string& fault) {
      _report.errors.push_back(Format("{0}: {1}", Place(*file, text, offset), fault));
    });
  }

  const std::set<int64_t>& IdsOf(std::string_view tableName) {
    const auto [ids, isNew] = _ids.try_emplace(std::string(tableName));
    if (!isNew) return ids->second;
    for (const ConfTable& table : NewConfMap::tables()) {
      const TableSchema& schema = table.schema();
      if (schema.name != tableName) continue;
      const auto key = std::ranges::find_if(schema.keys, [](const KeyColumn& column) { return column.isUnique; });
      if (key == schema.keys.end() || !key->number) break;
      VisitRows(_files, schema, [&](const void* row) { ids->second.insert(key->number(row)); });
    }
    return ids->second;
  }

  /// A skill's way to another skill: through a trap that it lays, or a projectile's trap, or a hit.
  struct Step {
    int skill = 0;
    std::string text;
    std::string place;
    /// A hit's cast of a skill that a cooldown or the end of the caster's other exclusive sets holds to one set at a
    /// time: a loop of such casts on one entity stays as it is, and grows only when a trap on it makes entities.
    bool isHeld = false;
    bool isSpawn = false;
  };

  void CheckSpawningLoops() {
    if (_spawns.empty() && _attacks.empty()) return;
    std::map<int, const SkillCfg*> skills;
    const std::vector<SkillCfg> skillRows = RowsOf<SkillCfgMgr>(_files);
    for (const SkillCfg& skill : skillRows) skills.emplace(skill.id, &skill);
    std::map<int, TrapCfg> traps;
    for (const TrapCfg& trap : RowsOf<TrapCfgMgr>(_files)) traps.emplace(trap.id, trap);
    std::map<int, HeroLevelCfg> levels;
    for (HeroLevelCfg& level : RowsOf<HeroLevelCfgMgr>(_files)) levels.emplace(level.levelId, std::move(level));
    std::map<int, AmmoGroupCfg> groups;
    for (AmmoGroupCfg& group : RowsOf<AmmoGroupCfgMgr>(_files)) groups.emplace(group.id, std::move(group));
    std::map<int, AmmoCfg> ammos;
    for (AmmoCfg& ammo : RowsOf<AmmoCfgMgr>(_files)) ammos.emplace(ammo.id, std::move(ammo));
    std::map<int, int> hitSkills;
    for (const DamageCfg& damage : RowsOf<DamageCfgMgr>(_files)) {
      if (damage.hitSkill > 0) hitSkills.emplace(damage.id, damage.hitSkill);
    }

    // The skills that the entity of a trap casts: those of its hero's first level.
    const auto trapSkills = [&](int trapId, std::string& text) {
      std::vector<int> found;
      const auto trap = traps.find(trapId);
      if (trap == traps.end()) return found;
      const auto level = levels.find(trap->second.heroId * 100 + 1);
      if (level == levels.end()) return found;
      found = level->second.skillID;
      if (level->second.attackId > 0) found.push_back(level->second.attackId);
      text = Format(", whose hero {0}", trap->second.heroId);
      return found;
    };
    // Every step out of a skill.
    const auto stepsOf = [&](int skillId) {
      std::vector<Step> steps;
      const auto skill = skills.find(skillId);
      if (skill == skills.end()) return steps;
      if (const auto attack = _attacks.find(skill->second->actionSet); attack != _attacks.end()) {
        for (const int damageId : std::set<int>(skill->second->dmgID.begin(), skill->second->dmgID.end())) {
          const auto hit = hitSkills.find(damageId);
          if (hit == hitSkills.end()) continue;
          const auto next = skills.find(hit->second);
          if (next == skills.end()) continue;
          const auto exclusive = _exclusive.find(next->second->actionSet);
          const bool isHeld = next->second->cdTime > 0 || exclusive == _exclusive.end() || exclusive->second;
          steps.push_back({hit->second,
                           Format("skill {0} (action set {1}) hits with damage {2}, whose hitSkill casts skill {3}",
                                  skillId, skill->second->actionSet, damageId, hit->second),
                           attack->second, isHeld});
        }
      }
      const auto set = _spawns.find(skill->second->actionSet);
      if (set == _spawns.end()) return steps;
      for (const Spawn& spawn : set->second) {
        std::vector<std::pair<int, std::string>> trapIds;
        if (spawn.table == "Trap") {
          trapIds.emplace_back(spawn.id, Format("lays trap {0}", spawn.id));
        } else if (const auto group = groups.find(spawn.id); group != groups.end()) {
          for (const int ammoId : group->second.ammoIds) {
            const auto ammo = ammos.find(ammoId);
            if (ammo == ammos.end()) continue;
            for (const int trapId : ammo->second.trapID) {
              trapIds.emplace_back(
                  trapId, Format("shoots ammo {0} of group {1}, which leaves trap {2}", ammoId, spawn.id, trapId));
            }
          }
        }
        for (const auto& [trapId, laid] : trapIds) {
          std::string hero;
          for (const int next : trapSkills(trapId, hero)) {
            steps.push_back({next,
                             Format("skill {0} (action set {1}) {2}{3} casts skill {4}", skillId,
                                    skill->second->actionSet, laid, hero, next),
                             spawn.place, false, true});
          }
        }
      }
      return steps;
    };

    for (const auto& [start, skill] : skills) {
      // Only loops whose least skill is `start`, so that each is told once.
      std::set<int> seen;
      std::vector<Step> path;
      if (FindLoop(start, start, stepsOf, seen, path)) {
        std::string chain;
        for (const Step& step : path) chain.append(chain.empty() ? "" : "; ").append(step.text);
        _report.errors.push_back(
            Format("{0}: a spawning loop, which would grow without end: {1}", path.front().place, chain));
      }
    }
  }

  template <class StepsOf>
  static bool FindLoop(int start, int at, const StepsOf& stepsOf, std::set<int>& seen, std::vector<Step>& path) {
    for (Step& step : stepsOf(at)) {
      if (step.skill < start) continue;
      const int next = step.skill;
      path.push_back(std::move(step));
      if (next == start && std::ranges::any_of(path, &Step::isSpawn)) return true;
      if (next == start && std::ranges::none_of(path, &Step::isHeld)) return true;
      if (next == start) {
        path.pop_back();
        continue;
      }
      if (seen.insert(next).second && FindLoop(start, next, stepsOf, seen, path)) return true;
      path.pop_back();
    }
    return false;
  }

  DataFiles _files;
  ContentReport& _report;
  std::map<std::string, std::set<int64_t>, std::less<>> _ids;
  /// What the actions of each set spawn, by the set's name.
  std::map<std::string, std::vector<Spawn>, std::less<>> _spawns;
  /// The place of the first attack of each set that has one, by the set's name.
  std::map<std::string, std::string, std::less<>> _attacks;
  /// Whether each set ends the other exclusive sets of its actor, by the set's name.
  std::map<std::string, bool, std::less<>> _exclusive;
};

}  // namespace

void CheckBattleFiles(const std::string& source, ContentReport& report) { BattleChecker(source, report).Check(); }

}  // namespace vostrel

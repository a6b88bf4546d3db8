// Loading a table of 21 columns, from its scrambled file to its index, against lua-cjson decoding the same rows from
// memory. Neither side's time includes freeing the rows.

#include <memory>

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include "bench/support/allocations.h"
#include "config/tables/skill_tables.h"
#include "engine/base/engine_log.h"
#include "engine/base/format.h"
#include "support/test_package.h"

extern "C" int luaopen_cjson(lua_State* lua);

namespace vostrel {
namespace {

constexpr int kRows = 100'000;

// Fills `format` once for each id from 1 to `kRows`, so both sides decode the same values. For id
// 1000, {0} to {4} become 1000, 23, 0, 0 and 2000.
std::string Rows(std::string_view format) {
  std::string rows;
  for (int id = 1; id <= kRows; ++id) rows += Format(format, id, id % 977, id % 10, id % 2, id * 7 % 5000);
  return rows;
}

void StoreSkills() {
  static const TestPackage package;
  // A table of this size is reported on every load.
  EngineLog::SetHandler([](LogKind, std::string_view) {});
  package.SetData("Cfg/Skill",
                  "header\n" + Rows("0{0}\t{1}\t{4}\tskill_{0}\t{2}\tdesc_{0}\t{3}\t1\t0\t{2}\t{0}\t1\t{2}\t{4}"
                                    "\t{1}\tattack_{1}\t{3}\t0\t{1}\t{0},{1},{4}\t{1}\n"));
}

void LoadTable(benchmark::State& state) {
  StoreSkills();
  for (auto _ : state) {
    if (SkillCfgMgr::GetAllCfgs().size() != kRows) state.SkipWithError("rows are missing");
    state.PauseTiming();
    // Without this the next iteration would find the table already loaded and time no load at all.
    SkillCfgMgr::Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(LoadTable)->Unit(benchmark::kMillisecond);

void DecodeJsonBaseline(benchmark::State& state) {
  std::string json = "[" + Rows(R"([{0},{1},{4},"skill_{0}",{2},"desc_{0}",{3},1,0,{2},{0},1,{2},{4},)"
                                R"({1},"attack_{1}",{3},0,{1},[{0},{1},{4}],[{1}]],)");
  // Every row ends in a comma, and JSON allows none before the closing bracket, so the last one is
  // overwritten.
  json.back() = ']';
  const std::unique_ptr<lua_State, void (*)(lua_State*)> owner(luaL_newstate(), lua_close);
  lua_State* lua = owner.get();
  lua_pushcfunction(lua, luaopen_cjson);
  lua_call(lua, 0, 1);
  lua_getfield(lua, -1, "decode");
  lua_pushlstring(lua, json.data(), json.size());
  for (auto _ : state) {
    // Decoding uses up the function and its argument, so both are copied first. The function lies
    // at -2 under the string; once its copy is on top, the string is at -2 in its turn, hence the
    // same index twice.
    lua_pushvalue(lua, -2);
    lua_pushvalue(lua, -2);
    lua_call(lua, 1, 1);
    if (lua_objlen(lua, -1) != kRows) state.SkipWithError("rows are missing");
    state.PauseTiming();
    lua_pop(lua, 1);
    // A full collection with the clock stopped keeps the garbage of this round from being
    // collected in the time of the next.
    lua_gc(lua, LUA_GCCOLLECT, 0);
    state.ResumeTiming();
  }
}
BENCHMARK(DecodeJsonBaseline)->Unit(benchmark::kMillisecond);

void LookUpRow(benchmark::State& state) {
  StoreSkills();
  // Loads the table now, so that the loading counts neither as time nor as allocations of the
  // lookups.
  SkillCfgMgr::GetById(1);
  int id = 0;
  const AllocationCounter allocations(state);
  // Goes through the ids in order and wraps: 99,999 looks up row 100,000, and 100,000 looks up row
  // 1 again.
  for (auto _ : state) benchmark::DoNotOptimize(SkillCfgMgr::GetById(id++ % kRows + 1));
}
BENCHMARK(LookUpRow);

}  // namespace
}  // namespace vostrel

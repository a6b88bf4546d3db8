/*
 * Measures what the running client holds, as sixteen named figures with the slack each may wander.
 * Object counts come from the heap snapshot that the caller took beforehand; resident memory, Lua,
 * tweens and driver objects are asked for live. The driver queries need a current GL context on
 * the calling thread.
 */
#include "long_play/census.h"

#include <fstream>

#include <GLES3/gl3.h>
#include <lua.hpp>
#include <unistd.h>

#include "core/time/timer_heap.h"
#include "engine/assets/bundle.h"
#include "engine/assets/texture.h"
#include "engine/loop/tween.h"
#include "engine/lua/lua_state.h"
#include "engine/scene/scene_object.h"
#include "events/event_subscriber.h"
#include "long_play/heap.h"
#include "script/lua_mgr.h"

namespace vostrel {
namespace {

constexpr int64_t kKilobyte = 1024;

#ifdef __SANITIZE_ADDRESS__
// The sanitizer holds freed memory back.
constexpr int64_t kResidentSlack = 1024 * kKilobyte;
#else
// In kilobytes, like the figure it belongs to: 4 * 1024 KB is 4 MiB.
constexpr int64_t kResidentSlack = 4 * kKilobyte;
#endif

int64_t ResidentBytes() {
  int64_t pages = 0;
  int64_t residentPages = 0;
  std::ifstream("/proc/self/statm") >> pages >> residentPages;
  return residentPages * sysconf(_SC_PAGESIZE);
}

/// For classes that are private to their source file, or are known only by the block that `make_shared` gave them.
int64_t CountNamed(const HeapContents& heap, std::string_view part) {
  // The part is sought in the mangled names that `name()` returns, and the counts of all classes
  // containing it are added up.
  int64_t total = 0;
  for (const auto& [type, count] : heap.objects) {
    if (std::string_view(type->name()).find(part) != std::string_view::npos) total += count;
  }
  return total;
}

// A throwaway tween reveals the next id: if it gets 41, ids 1 to 40 are asked whether they still
// run. This relies on ids being handed out upwards from 1.
int64_t RunningTweens() {
  const int nextId = Tween::DelayedCall(0, nullptr).id();
  Tween::Cancel(nextId);
  int64_t count = 0;
  for (int id = 1; id < nextId; ++id) count += Tween::IsRunning(id);
  return count;
}

int64_t LuaReferences() {
  lua_State* lua = LuaMgr::Instance().luaState()->lua();
  int64_t count = 0;
  // A released reference holds the number of the next free one.
  for (lua_pushnil(lua); lua_next(lua, LUA_REGISTRYINDEX); lua_pop(lua, 1)) count += lua_type(lua, -1) != LUA_TNUMBER;
  return count;
}

// GL cannot list its objects, so each name up to the limit is tried for each kind; objects with
// higher names go uncounted.
int64_t DriverObjects() {
  constexpr GLuint kHighestName = 30'000;
  int64_t count = 0;
  for (const auto exists : {glIsTexture, glIsBuffer, glIsVertexArray, glIsFramebuffer, glIsRenderbuffer, glIsProgram}) {
    for (GLuint name = 1; name <= kHighestName; ++name) count += exists(name);
  }
  return count;
}

}  // namespace

// Rounds are compared by position, so the order must not vary. Names are printed as C strings and
// must stay literals.
Census TakeCensus(const HeapContents& heap) {
  return {{
      {"residentKB", ResidentBytes() / kKilobyte, kResidentSlack},
      {"heapKB", heap.bytes / kKilobyte, 16},
      {"blocks", heap.blocks, 16},
      {"luaKB", static_cast<int64_t>(LuaState::heapBytes()) / kKilobyte, 16},
      {"luaRefs", LuaReferences()},
      {"objects", heap.CountOf(typeid(SceneObject))},
      {"components", heap.CountOf(typeid(Component))},
      {"pooled", heap.CountOf(typeid(IReusableObj)), 4},
      {"bundles", CountNamed(heap, "_Sp_counted_ptr_inplaceIN7vostrel6BundleE")},
      {"assets", heap.CountOf(typeid(Asset))},
      {"textures", heap.CountOf(typeid(Texture))},
      {"onGpu", DriverObjects()},
      {"timers", heap.CountOf(typeid(AbsTimerData))},
      {"tweens", RunningTweens()},
      {"routines", CountNamed(heap, "RunningRoutine")},
      {"subscribers", heap.CountOf(typeid(EventSubscriber))},
  }};
}

}  // namespace vostrel

#include "core/env/env.h"

#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/assets/builtin.h"
#include "engine/base/engine_log.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/base/json.h"
#include "engine/host/storage_folders.h"

namespace vostrel {
namespace {

constexpr std::string_view kResourcePath = "Internal/Env/env";
constexpr const char* kNotFound = "Env asset is not found!";

struct EnvState {
  std::mutex mutex;
  std::unique_ptr<Env> instance;
  std::string streamPath;
  std::string dataPath;
  std::string tmpPath;
  std::string logPath;
};

JsonDocument ParseWithoutQuoting(std::string_view text) {
  try {
    return JsonDocument(text);
  } catch (const DataError&) {
    // The parser quotes the text around a fault, which may be one of the keys.
    throw DataError("not valid JSON");
  }
}

constexpr std::pair<std::string_view, std::string Env::*> kTexts[] = {
    {"LaunchUI", &Env::LaunchUI},
    {"LaunchText", &Env::LaunchText},
    {"LuaScriptRootDir", &Env::LuaScriptRootDir},
    {"BindingScriptRootDir", &Env::BindingScriptRootDir},
    {"UIAtlasPath", &Env::UIAtlasPath},
    {"TextFileRTRD", &Env::TextFileRTRD},
    {"ABEncryptKey", &Env::ABEncryptKey},
    {"LogKey", &Env::LogKey},
};
constexpr std::string_view kOffset = "ABFileOffset";
constexpr std::string_view kIsDebug = "isDebug";

std::unique_ptr<Env> ReadSettings(const JsonView& json) {
  auto env = std::make_unique<Env>();
  for (const auto& [name, field] : kTexts)
    if (JsonView value = json[name]) (*env).*field = value.AsString();
  if (JsonView offset = json[kOffset]) {
    if (offset.AsInt64() < 0) offset.Fail("must not be negative");
    env->ABFileOffset = offset.AsInt64();
  }
  if (JsonView isDebug = json[kIsDebug]) env->SetIsDebug(isDebug.AsBool());
  return env;
}

// The log reads these settings, so a fault in them goes to the engine's log, below the game's. `fault` is left empty
// when the resource is missing, and otherwise says what is wrong with it.
std::unique_ptr<Env> Load(std::string& fault) {
  try {
    if (auto text = Builtin::ReadBytes(kResourcePath)) return Env::Parse(*text);
  } catch (const DataError& error) {
    fault = Format("{0}: {1}", kResourcePath, error.what());
    EngineLog::Error(fault);
  }
  EngineLog::Error(kNotFound);
  return nullptr;
}

Env* Loaded(std::string& fault) {
  auto& state = Immortal<EnvState>();
  std::scoped_lock lock(state.mutex);
  if (!state.instance) state.instance = Load(fault);
  return state.instance.get();
}

const std::string& Folder(std::string& stored, const std::string& root, std::string_view below) {
  if (stored.empty() && !root.empty()) stored = std::string(root).append(below);
  return stored;
}

}  // namespace

std::unique_ptr<Env> Env::Parse(std::string_view text) { return ReadSettings(ParseWithoutQuoting(text).root()); }

std::vector<std::string_view> Env::MemberNames() {
  std::vector<std::string_view> names;
  for (const auto& text : kTexts) names.push_back(text.first);
  names.insert(names.end(), {kOffset, kIsDebug});
  return names;
}

Env* Env::Instance() {
  std::string fault;
  return Loaded(fault);
}

// A start that fails for want of the settings shows only this message, so it carries the reason.
Env& Env::Require() {
  std::string fault;
  if (Env* env = Loaded(fault)) return *env;
  throw std::runtime_error(fault.empty() ? std::string(kNotFound) : Format("{0} {1}", kNotFound, fault));
}

void Env::Path::Init() {
  streamPath();
  dataPath();
  tmpPath();
}

const std::string& Env::Path::streamPath() {
  return Folder(Immortal<EnvState>().streamPath, StorageFolders::package(), "/");
}

const std::string& Env::Path::dataPath() {
  return Folder(Immortal<EnvState>().dataPath, StorageFolders::data(), "/_Cache/");
}

const std::string& Env::Path::tmpPath() {
  return Folder(Immortal<EnvState>().tmpPath, StorageFolders::data(), "/_Tmp/");
}

const std::string& Env::Path::logPath() {
  return Folder(Immortal<EnvState>().logPath, StorageFolders::data(), "/Logs/");
}

}  // namespace vostrel

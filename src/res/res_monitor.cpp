/*
 * Brings the cached resources up to date at start-up. The preparation runs in one go: it reads the
 * packaged version file, compares it with the stored keys to tell what kind of launch this is, and
 * settles the cache. The routines then fetch the update list, ask for consent and apply the
 * archives one by one. The steps share `_resCode`, the code that the cache stands at, which is
 * saved after each archive. An archive that fails ends the update with the state still at
 * Res_DownLoad, and those applied before it stay.
 */
#include "res/res_monitor.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/env.h"
#include "core/game_prefs.h"
#include "core/log.h"
#include "engine/base/json.h"
#include "engine/base/numbers.h"
#include "engine/host/host_settings.h"
#include "engine/io/http.h"
#include "engine/io/preferences.h"
#include "res/dep_manifest.h"
#include "res/res_mgr.h"
#include "res/update_staging.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;
using enum ResUpdateState;

constexpr std::string_view kBuildTimeKey = "app_build_time";
constexpr std::string_view kVersionKey = "app_version";
constexpr std::string_view kPackagedCodeKey = "app_res_code";
// Can run ahead of the packaged code, since each applied archive raises it.
constexpr std::string_view kCodeKey = "res_code";

constexpr int kListTimeoutSeconds = 5;
constexpr size_t kMaxListBytes = size_t{16} << 20;
// The cast comes before the shift because 2 << 30 is one more than a 32-bit int can hold.
constexpr size_t kMaxArchiveBytes = size_t{2} << 30;

UpdateStaging Staging() { return {Env::Path::tmpPath(), Env::Path::dataPath()}; }

// A missing file and an unreadable one both leave as a DataError that names the file;
// `_InitResEnv` lets it pass on to the caller.
ResVersionInfo ReadVersionFile() {
  const auto text = ResMgr::LoadResourcesTextBytes("", kVersionFileName, true).GetText();
  try {
    if (!text) throw DataError("not found");
    return ResVersionInfo::Parse(*text);
  } catch (const DataError& error) {
    throw DataError(Format("{0}: {1}", kVersionFileName, error.what()));
  }
}

/// Frames go on while a worker does the work. Its exception comes out here.
Routine InBackground(Action work) {
  // Shared by the worker, the completion and this routine, so it outlives a routine that is
  // stopped early.
  struct Outcome : AsyncOperation {
    std::exception_ptr exception;
  };
  const auto outcome = std::make_shared<Outcome>();
  RunInBackground(
      [outcome, work = std::move(work)] {
        try {
          work();
        } catch (...) {
          outcome->exception = std::current_exception();
        }
      },
      [outcome] { outcome->Complete(); });
  co_await outcome;
  if (outcome->exception) std::rethrow_exception(outcome->exception);
}

}  // namespace

// The flag is set before any work, so a second call gets an empty routine even while the first
// still runs.
Routine ResMonitor::InitEnv(AddressHandler getAddress) {
  if (std::exchange(_isInit, true)) return {};
  return CheckAssetEnv(std::move(getAddress));
}

// `getAddress` needs the address that `_InitResEnv` builds, and the manifest is loaded last, after
// the update has changed the cache.
Routine ResMonitor::CheckAssetEnv(AddressHandler getAddress) {
  _InitResEnv();
  co_await NextFrame{};
  getAddress(_httpsUrl, _versionInfo.httpsAddress, _versionInfo.resDir);
  co_await _ValidAppVersionInfo();
  DepManifest::Load();
}

void ResMonitor::_InitResEnv() {
  SetState(Res_InitEnv);
  ResMgr::SetAssetBundleDecryptKey();
  Env::Path::Init();
  _versionInfo = ReadVersionFile();
  _launchType = ReadLaunchType();
  // The folders before the keys: a launch that is cut short in between is then still the same kind of launch.
  _CheckNewAppLaunch();
  if (_launchType == LaunchType::Normal) {
    _resCode = GamePrefs::GetInt(kCodeKey, _versionInfo.resVersion);
  } else {
    _UpdateResVersionInfo();
    _SetNewResCode(_versionInfo.resVersion, _launchType == LaunchType::Cover);
    Preferences::Save();
  }
  // Needs `_resCode` settled first, because the marked code is compared with it.
  FinishInterruptedUpdate();

  _httpsUrl = Format("{0}/{1}/{2}/{3}/", _versionInfo.httpsAddress, _versionInfo.resDir,
                     HostSettings::Current().platformName, _versionInfo.IsDebug() ? "Debug" : "Release");
  Logger::Info("launchType:{0}, version:{1}, resCode:{2}, isDebug ={3}, https = {4}", _launchType, _versionInfo.version,
               _resCode, _versionInfo.IsDebug(), _httpsUrl);
}

// A missing build time reads as -1 and means a first launch. Otherwise all three values must
// match: stored 100, 3, 7 against packaged 100, 3, 8 is a cover launch, and so is a step back to
// an older build.
ResMonitor::LaunchType ResMonitor::ReadLaunchType() const {
  const int buildTime = GamePrefs::GetInt(kBuildTimeKey, -1);
  if (buildTime == -1) return LaunchType::Fitst;
  const bool isSameBuild = buildTime == _versionInfo.buildTime &&
                           GamePrefs::GetInt(kVersionKey, -1) == _versionInfo.version &&
                           GamePrefs::GetInt(kPackagedCodeKey, -1) == _versionInfo.resVersion;
  return isSameBuild ? LaunchType::Normal : LaunchType::Cover;
}

void ResMonitor::_CheckNewAppLaunch() {
  if (_launchType == LaunchType::Normal) return;
  if (_launchType == LaunchType::Cover) {
    // Staged files go too, or `FinishInterruptedUpdate` would move the former build's update into
    // the new cache.
    Staging().Discard();
    fs::remove_all(Env::Path::dataPath());
  }
  fs::create_directories(Env::Path::dataPath());
  fs::create_directories(Env::Path::tmpPath());
}

void ResMonitor::_UpdateResVersionInfo() {
  GamePrefs::Set(kBuildTimeKey, _versionInfo.buildTime);
  GamePrefs::Set(kVersionKey, _versionInfo.version);
  GamePrefs::Set(kPackagedCodeKey, _versionInfo.resVersion);
}

// With the code at 12, an update to 12 or 11 is logged and ignored, while 13 is taken. A cover
// launch may also lower it. The caller has to save the preferences.
void ResMonitor::_SetNewResCode(int code, bool isCover) {
  if (!isCover && code <= _resCode) return Logger::Err<ResMgr>("Res code is Error：{0}, {1}", code, _resCode);
  _resCode = code;
  GamePrefs::Set(kCodeKey, code);
}

void ResMonitor::FinishInterruptedUpdate() {
  const UpdateStaging staging = Staging();
  if (const auto code = staging.MarkedCode()) {
    staging.MoveIntoCache();
    // With the keys lost, nothing says which build the archive was for. Its code stays unrecorded, so it comes again.
    if (_launchType == LaunchType::Normal && *code > _resCode) _SetNewResCode(*code, false);
    // If saving fails, the staged files stay and the next start repeats the move.
    if (!Preferences::Save()) return;
  }
  staging.Discard();
}

Routine ResMonitor::_ValidAppVersionInfo() {
  SetState(Res_CheckVersion);
  std::optional<std::vector<ResListInfo>> entries;
  co_await FetchList(entries);
  // Without a list the game goes on with the resources it has.
  if (!entries) co_return SetState(Res_Complete);

  // At version 3 and code 10, an entry of version 3 and code 11 stays, while one of code 10 or of
  // version 2 goes. This comes before the force check, so an outdated entry cannot force an
  // update.
  std::erase_if(*entries, [&](const ResListInfo& info) {
    return info.version < _versionInfo.version || info.resCode <= _resCode;
  });
  if (std::ranges::any_of(*entries, &ResListInfo::IsForceVersion)) co_return SetState(Res_ForceUpdate);

  SetState(Res_CheckResCode);
  if (entries->empty()) {
    Logger::Info<ResMonitor>("No files need to be updated...");
    co_return SetState(Res_Complete);
  }
  int64_t total = 0;
  for (const ResListInfo& info : *entries) total += info.fileSize;
  co_await WaitForConsent(total);

  SetState(Res_DownLoad);
  int64_t bytesDone = 0;
  for (const ResListInfo& info : *entries) {
    std::optional<std::string> archive;
    co_await Download(info, bytesDone, total, archive);
    if (!archive) co_return;
    bytesDone += info.fileSize;
    ReportProgress(bytesDone, total);

    bool isApplied = false;
    co_await _UnCompress(info, *archive, isApplied);
    if (!isApplied) co_return;
  }
  SetState(Res_Complete);
}

Routine ResMonitor::FetchList(std::optional<std::vector<ResListInfo>>& list) const {
  HttpTransfer transfer({.url = _httpsUrl + std::string(kUpdateListName),
                         .timeoutSeconds = kListTimeoutSeconds,
                         .maxReplyBytes = kMaxListBytes});
  do co_await NextFrame{};
  while (!transfer.isDone());

  HttpResponse response = transfer.TakeResponse();
  try {
    if (response.ok()) list = ReadUpdateList(std::move(response.body));
  } catch (const DataError& error) {
    // Puts a parse failure into the same log line as a failed transfer.
    response.error = error.what();
  }
  if (!list) Logger::Err("GetResList Error-->StatusCode：{0}， Message：{1}", response.status, response.error);
}

// Goes on at once when no dialog is set. The state changes before the dialog is called, so an
// answer given inside the call is not overwritten; the wait ends once the state is no longer
// Res_WaitConfirm.
Routine ResMonitor::WaitForConsent(int64_t total) {
  const auto confirm = _onUpdateConfirmDialog;
  if (!confirm) co_return;
  SetState(Res_WaitConfirm);
  confirm(total);
  do co_await Seconds{1};
  while (_resUpdateState == Res_WaitConfirm);
}

Routine ResMonitor::Download(const ResListInfo& info, int64_t bytesDone, int64_t total,
                             std::optional<std::string>& archive) const {
  Logger::Dbg("Begin download：{0}", info.resName);
  HttpTransfer transfer({.url = Format("{0}/{1}", _httpsUrl, info.resName), .maxReplyBytes = kMaxArchiveBytes});
  do {
    // Single precision can round a large size up, which would make the figure step back afterwards.
    const auto received = SaturatingInt<int64_t>(transfer.progress() * static_cast<float>(info.fileSize));
    // A size of 16777219 becomes 16777220 as a float, so a full transfer is cut back to 16777219
    // here.
    ReportProgress(bytesDone + std::min(received, info.fileSize), total);
    co_await NextFrame{};
  } while (!transfer.isDone());

  HttpResponse response = transfer.TakeResponse();
  if (!response.ok()) {
    Logger::Err<ResMonitor>("Download of {0} failed: status {1}, {2}", info.resName, response.status, response.error);
    co_return;
  }
  Logger::Dbg("Dowload complete：{0}", info.resName);
  archive = std::move(response.body);
}

Routine ResMonitor::_UnCompress(const ResListInfo& info, std::string& archive, bool& isApplied) {
  if (archive.empty()) co_return Logger::Err<ResMgr>("UnCompress error, buffer is null：{0}", info.resName);

  // The worker has its own copies, because this routine can be stopped under it.
  const UpdateStaging staging = Staging();
  // Empties the caller's archive, which must not be read afterwards.
  Action stage = [staging, info, bytes = std::move(archive)] { staging.Stage(bytes, info); };
  Action moveIntoCache = [staging] { staging.MoveIntoCache(); };
  try {
    co_await InBackground(std::move(stage));
  } catch (const std::exception& error) {
    Logger::Err<ResMonitor>("Unpacking of {0} failed: {1}", info.resName, error.what());
    co_return;
  }
  // A failure from here on would leave the game with half an update, so it fails the start-up. The mark stays.
  co_await InBackground(std::move(moveIntoCache));
  // Recorded only after the move, so the saved code never claims files that are not yet in the
  // cache. If saving fails, the staged files stay for the next start to finish.
  _SetNewResCode(info.resCode, false);
  if (Preferences::Save()) staging.Discard();
  isApplied = true;
}

// Repeating the current state notifies nobody. The handler is called through a copy, so it may
// replace `_onStateChanged` while it runs.
void ResMonitor::SetState(ResUpdateState state) {
  if (std::exchange(_resUpdateState, state) == state) return;
  const auto handler = _onStateChanged;
  handler(state);
}

void ResMonitor::ReportProgress(int64_t bytesDone, int64_t total) const {
  const auto handler = OnDownProgress;
  handler(bytesDone, total);
}

}  // namespace vostrel

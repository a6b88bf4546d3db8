#include "res/update/res_monitor.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>

#include "core/env/env.h"
#include "core/log/log.h"
#include "core/settings/game_prefs.h"
#include "core/text/string_utility.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/numbers.h"
#include "engine/host/host_settings.h"
#include "engine/io/http.h"
#include "engine/io/preferences.h"
#include "res/load/dep_manifest.h"
#include "res/load/res_mgr.h"
#include "res/update/update_staging.h"

namespace vostrel {
namespace {

using enum ResUpdateState;

constexpr std::string_view kBuildTimeKey = "app_build_time";
constexpr std::string_view kVersionKey = "app_version";
constexpr std::string_view kPackagedCodeKey = "app_res_code";
constexpr std::string_view kCodeKey = "res_code";

constexpr int kListTimeoutSeconds = 5;
/// For the whole of one archive, so that a server that trickles cannot hold the start-up.
constexpr int kArchiveTimeoutSeconds = 60;
constexpr size_t kMaxListBytes = size_t{16} << 20;
constexpr int64_t kMaxArchiveBytes = int64_t{2} << 30;
/// What an entry that gives no size may bring: the launch panel lets a download of up to 100 KiB go on without asking
/// the player, who is shown the sizes in the list and would otherwise never be asked.
constexpr int64_t kMaxUnsizedArchiveBytes = int64_t{100} << 10;

UpdateStaging Staging() { return {Env::Path::tmpPath(), Env::Path::dataPath()}; }

/// The most that the entry's archive may be, which counts for the player's consent and the progress.
int64_t BoundOf(const ResListInfo& info) { return info.fileSize > 0 ? info.fileSize : kMaxUnsizedArchiveBytes; }

void MakeFolder(const std::string& folder) {
  const PathKind kind = KindAt(folder);
  const char* what = kind == PathKind::Link ? "A link" : kind == PathKind::File ? "A file" : "A special file";
  if (const std::string aside = MakeFolderMovingAside(folder); !aside.empty())
    Logger::Warn<ResMonitor>("{0} stood where the folder {1} belongs; it was moved to {2}", what, folder, aside);
}

/// The archives that the update fetches, in the list's order, and the most bytes that they bring.
struct Downloads {
  std::vector<ResListInfo> entries;
  int64_t total = 0;
  /// False when an entry stops the update before those behind it.
  bool isWhole = true;
};

/// The one choice of what is fetched, which the player's consent and the progress count too: each entry whose code is
/// above the one taken before it, so that an older code behind a newer one never brings older files over newer ones.
Downloads ChooseDownloads(std::vector<ResListInfo> list, int currentCode) {
  Downloads downloads;
  int code = currentCode;
  for (ResListInfo& info : list) {
    if (info.resCode <= code) {
      Logger::Err<ResMgr>("Res code is Error：{0}, {1}", info.resCode, code);
      continue;
    }
    if (info.fileSize > kMaxArchiveBytes) {
      Logger::Err<ResMonitor>("{0} is given {1} bytes in the list, more than the {2} that an archive may have",
                              info.resName, info.fileSize, kMaxArchiveBytes);
      downloads.isWhole = false;
      break;
    }
    code = info.resCode;
    downloads.total += BoundOf(info);
    downloads.entries.push_back(std::move(info));
  }
  return downloads;
}

/// What has come of an archive, on the transfer's thread until that ends.
struct Arrival {
  explicit Arrival(NewFile file) : file(std::move(file)) {}

  NewFile file;
  Sha256 digest;
  int64_t size = 0;
};

/// Empty when the bytes are those that the entry describes.
std::string FindArchiveFault(const ResListInfo& info, Arrival& arrival) {
  if (info.fileSha256.empty()) return "";
  if (arrival.size != info.fileSize) return Format("{0} bytes came, not {1}", arrival.size, info.fileSize);
  if (arrival.digest.Finish() != info.fileSha256) return "its SHA-256 differs";
  return "";
}

/// A failure here leaves what the next start drops anyway.
void DropDownload(const UpdateStaging& staging) {
  try {
    staging.Discard();
  } catch (const std::exception& error) {
    Logger::Err<ResMonitor>("The download cannot be removed: {0}", error.what());
  }
}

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

Routine ResMonitor::InitEnv(AddressHandler getAddress) {
  if (std::exchange(_isInit, true)) return {};
  return CheckAssetEnv(std::move(getAddress));
}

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
  for (const std::string& folder : {Env::Path::dataPath(), Env::Path::tmpPath()}) MakeFolder(folder);
  _CheckNewAppLaunch();
  if (_launchType == LaunchType::Normal) {
    _resCode = GamePrefs::GetInt(kCodeKey, _versionInfo.resVersion);
  } else {
    _UpdateResVersionInfo();
    _SetNewResCode(_versionInfo.resVersion, _launchType == LaunchType::Cover);
    Preferences::Save();
  }
  FinishInterruptedUpdate();

  _httpsUrl = Format("{0}/{1}/{2}/{3}/", _versionInfo.httpsAddress, _versionInfo.resDir,
                     HostSettings::Current().platformName, _versionInfo.IsDebug() ? "Debug" : "Release");
  Logger::Info("launchType:{0}, version:{1}, resCode:{2}, isDebug ={3}, https = {4}", _launchType, _versionInfo.version,
               _resCode, _versionInfo.IsDebug(), _httpsUrl);
}

ResMonitor::LaunchType ResMonitor::ReadLaunchType() const {
  const int buildTime = GamePrefs::GetInt(kBuildTimeKey, -1);
  if (buildTime == -1) return LaunchType::Fitst;
  const bool isSameBuild = buildTime == _versionInfo.buildTime &&
                           GamePrefs::GetInt(kVersionKey, -1) == _versionInfo.version &&
                           GamePrefs::GetInt(kPackagedCodeKey, -1) == _versionInfo.resVersion;
  return isSameBuild ? LaunchType::Normal : LaunchType::Cover;
}

// Without the keys nothing says which build made the cache, so a first launch empties it as well.
void ResMonitor::_CheckNewAppLaunch() {
  if (_launchType != LaunchType::Normal) Staging().EmptyCache();
}

void ResMonitor::_UpdateResVersionInfo() {
  GamePrefs::Set(kBuildTimeKey, _versionInfo.buildTime);
  GamePrefs::Set(kVersionKey, _versionInfo.version);
  GamePrefs::Set(kPackagedCodeKey, _versionInfo.resVersion);
}

void ResMonitor::_SetNewResCode(int code, bool isCover) {
  if (!isCover && code <= _resCode) return Logger::Err<ResMgr>("Res code is Error：{0}, {1}", code, _resCode);
  _resCode = code;
  GamePrefs::Set(kCodeKey, code);
}

void ResMonitor::FinishInterruptedUpdate() {
  const UpdateStaging staging = Staging();
  if (staging.HasStaged()) {
    const std::optional<int> code = staging.MarkedCode();
    if (!code) {
      Logger::Warn<ResMonitor>("A staged update without a whole mark that agrees with its files is dropped");
    } else if (*code < _resCode) {
      Logger::Warn<ResMonitor>("A staged update of code {0} under the current {1} is dropped", *code, _resCode);
    } else if (const auto fault = staging.FindCacheFault(_resCode, _versionInfo.resVersion, *code)) {
      Logger::Warn<ResMonitor>("The staged update of code {0} is dropped: the cache it goes over is not whole ({1})",
                               *code, *fault);
    } else {
      try {
        staging.MoveIntoCache();
        if (*code > _resCode) _SetNewResCode(*code, false);
        if (!Preferences::Save()) return;
      } catch (const std::exception& error) {
        Logger::Err<ResMonitor>("The staged update of code {0} is dropped: {1}", *code, error.what());
        return EmptyCache();
      }
    }
  }
  // Also what a start that died in a download left.
  staging.Discard();
  KeepOneVersion();
}

void ResMonitor::KeepOneVersion() {
  const auto fault = Staging().FindCacheFault(_resCode, _versionInfo.resVersion);
  if (!fault) return;
  Logger::Err<ResMonitor>("The cache does not hold code {0} whole ({1}); it goes back to the packaged code {2}",
                          _resCode, *fault, _versionInfo.resVersion);
  EmptyCache();
}

// What a move left behind cannot be told apart from damage, so everything is fetched again.
void ResMonitor::EmptyCache() {
  Staging().EmptyCache();
  _SetNewResCode(_versionInfo.resVersion, true);
  Preferences::Save();
}

Routine ResMonitor::_ValidAppVersionInfo() {
  SetState(Res_CheckVersion);
  std::optional<std::vector<ResListInfo>> entries;
  co_await FetchList(entries);
  if (!entries) co_return SetState(Res_Complete);

  std::erase_if(*entries, [&](const ResListInfo& info) {
    return info.version < _versionInfo.version || info.resCode <= _resCode;
  });
  // No code could ever follow it, so it would end the updates of this build for good.
  std::erase_if(*entries, [](const ResListInfo& info) {
    const bool isLast = info.resCode == std::numeric_limits<int>::max();
    if (isLast)
      Logger::Err<ResMonitor>("{0} is refused: its code {1} leaves none above it", info.resName, info.resCode);
    return isLast;
  });
  if (std::ranges::any_of(*entries, &ResListInfo::IsForceVersion)) co_return SetState(Res_ForceUpdate);

  SetState(Res_CheckResCode);
  const Downloads downloads = ChooseDownloads(std::move(*entries), _resCode);
  if (downloads.entries.empty() && downloads.isWhole) {
    Logger::Info<ResMonitor>("No files need to be updated...");
    co_return SetState(Res_Complete);
  }
  if (!downloads.entries.empty()) co_await WaitForConsent(downloads.total);

  SetState(Res_DownLoad);
  int64_t bytesDone = 0;
  for (const ResListInfo& info : downloads.entries) {
    std::optional<int64_t> received;
    co_await Download(info, bytesDone, downloads.total, received);
    if (!received) co_return;
    bytesDone += BoundOf(info);
    ReportProgress(bytesDone, downloads.total);

    bool isApplied = false;
    co_await _UnCompress(info, *received, isApplied);
    if (!isApplied) co_return;
  }
  if (downloads.isWhole) SetState(Res_Complete);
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
    response.error = error.what();
  }
  if (!list) Logger::Err("GetResList Error-->StatusCode：{0}， Message：{1}", response.status, response.error);
}

Routine ResMonitor::WaitForConsent(int64_t total) {
  const auto confirm = _onUpdateConfirmDialog;
  if (!confirm) co_return;
  SetState(Res_WaitConfirm);
  confirm(total);
  do co_await Seconds{1};
  while (_resUpdateState == Res_WaitConfirm);
}

Routine ResMonitor::Download(const ResListInfo& info, int64_t bytesDone, int64_t total,
                             std::optional<int64_t>& received) const {
  Logger::Dbg("Begin download：{0}", info.resName);
  // Written to the disk as it comes, so that an archive of any size costs little memory.
  const UpdateStaging staging = Staging();
  std::shared_ptr<Arrival> arrival;
  std::string notOpened;
  try {
    staging.Discard();
    arrival = std::make_shared<Arrival>(NewFile::Create(staging.archiveFile()));
  } catch (const std::exception& error) {
    notOpened = error.what();
  }
  if (!arrival) {
    Logger::Err<ResMonitor>("Download of {0} failed: status 0, {1}", info.resName, notOpened);
    co_return DropDownload(staging);
  }

  const int64_t bound = BoundOf(info);
  HttpTransfer transfer({.url = Format("{0}/{1}", _httpsUrl, info.resName),
                         .timeoutSeconds = kArchiveTimeoutSeconds,
                         .maxReplyBytes = static_cast<size_t>(bound),
                         .onBody = [arrival](std::string_view bytes) {
                           arrival->file.Write(bytes);
                           arrival->digest.Add(bytes);
                           arrival->size += std::ssize(bytes);
                         }});
  do {
    // Single precision can round a large size up, which would make the figure step back afterwards.
    const auto done = SaturatingInt<int64_t>(transfer.progress() * static_cast<float>(bound));
    ReportProgress(bytesDone + std::min(done, bound), total);
    co_await NextFrame{};
  } while (!transfer.isDone());

  HttpResponse response = transfer.TakeResponse();
  try {
    if (response.ok()) arrival->file.Close();
  } catch (const std::exception& error) {
    response.error = error.what();
  }
  if (!response.ok()) {
    Logger::Err<ResMonitor>("Download of {0} failed: status {1}, {2}", info.resName, response.status, response.error);
    co_return DropDownload(staging);
  }
  if (const std::string fault = FindArchiveFault(info, *arrival); !fault.empty()) {
    Logger::Err<ResMonitor>("{0} is refused, it is not the archive that the list describes: {1}", info.resName, fault);
    co_return DropDownload(staging);
  }
  Logger::Dbg("Dowload complete：{0}", info.resName);
  received = arrival->size;
}

Routine ResMonitor::_UnCompress(const ResListInfo& info, int64_t archiveBytes, bool& isApplied) {
  const UpdateStaging staging = Staging();
  if (archiveBytes == 0) {
    Logger::Err<ResMgr>("UnCompress error, buffer is null：{0}", info.resName);
    co_return DropDownload(staging);
  }

  // The worker has its own copies, because this routine can be stopped under it.
  Action stage = [staging, info] { staging.Stage(info); };
  Action moveIntoCache = [staging] { staging.MoveIntoCache(); };
  try {
    co_await InBackground(std::move(stage));
  } catch (const std::exception& error) {
    Logger::Err<ResMonitor>("Unpacking of {0} failed: {1}", info.resName, error.what());
    co_return;
  }
  // A move that fails half-way leaves files of two codes, so the cache goes back to one.
  try {
    co_await InBackground(std::move(moveIntoCache));
  } catch (const std::exception& error) {
    Logger::Err<ResMonitor>("Moving {0} into the cache failed: {1}", info.resName, error.what());
    co_return EmptyCache();
  }
  _SetNewResCode(info.resCode, false);
  if (Preferences::Save()) staging.Discard();
  isApplied = true;
}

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

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/scene/singleton_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/loop/routine.h"
#include "res/formats/update_list.h"

namespace vostrel {

enum class ResUpdateState {
  None,
  Res_InitEnv,
  Res_CheckVersion,
  Res_CheckResCode,
  Res_ForceUpdate,
  Res_WaitConfirm,
  Res_DownLoad,
  Res_Complete,
};

/// Brings the cache folder up to date from the resource server, once, at start-up.
///
/// The update ends in `Res_Complete` (also when the server cannot be reached), in `Res_DownLoad` (an archive failed,
/// and the next start tries it again) or in `Res_ForceUpdate` (the player needs a new application package).
class ResMonitor : public SingletonBehaviour<ResMonitor> {
 public:
  /// `Fitst` is the first launch after installation; `Cover` the first of a build installed over another.
  enum class LaunchType { Normal, Fitst, Cover };
  using AddressHandler =
      Delegate<void(const std::string& updateUrl, const std::string& serverAddress, const std::string& resDir)>;

  /// Runs the update the first time, and does nothing after that. Throws when the game cannot start: the version file
  /// is missing or malformed, or the cache folder cannot be put in order.
  Routine InitEnv(AddressHandler getAddress);

  void OnResStateChanged(Delegate<void(ResUpdateState)> handler) { _onStateChanged = std::move(handler); }
  /// With a handler, which is given the bytes to download, the update waits for `ResumeUpdateRes`.
  void OnShowUpdateConfirmDialog(Delegate<void(int64_t)> handler) { _onUpdateConfirmDialog = std::move(handler); }
  void ResumeUpdateRes() { SetState(ResUpdateState::Res_DownLoad); }

  int gameVersion() const { return _versionInfo.version; }
  int resCode() const { return _resCode; }
  const std::string& packageName() const { return _versionInfo.packageName; }
  ResUpdateState resUpdateState() const { return _resUpdateState; }

  /// Called in every frame of a download.
  Delegate<void(int64_t bytesDone, int64_t bytesInAll)> OnDownProgress;

 private:
  Routine CheckAssetEnv(AddressHandler getAddress);
  void _InitResEnv();
  LaunchType ReadLaunchType() const;
  void _CheckNewAppLaunch();
  void _UpdateResVersionInfo();
  void _SetNewResCode(int code, bool isCover);
  void FinishInterruptedUpdate();
  /// Empties the cache unless it holds the current code whole.
  void KeepOneVersion();
  /// Back to the packaged code.
  void EmptyCache();

  /// The references that its steps take are to its own locals, which outlive them.
  Routine _ValidAppVersionInfo();
  Routine FetchList(std::optional<std::vector<ResListInfo>>& list) const;
  Routine WaitForConsent(int64_t total);
  /// Gives the bytes that came, once they are the archive that the entry describes.
  Routine Download(const ResListInfo& info, int64_t bytesDone, int64_t total, std::optional<int64_t>& received) const;
  Routine _UnCompress(const ResListInfo& info, int64_t archiveBytes, bool& isApplied);

  void SetState(ResUpdateState state);
  void ReportProgress(int64_t bytesDone, int64_t total) const;

  bool _isInit = false;
  int _resCode = 0;
  ResVersionInfo _versionInfo;
  std::string _httpsUrl;
  ResUpdateState _resUpdateState = ResUpdateState::None;
  LaunchType _launchType = LaunchType::Normal;
  Delegate<void(ResUpdateState)> _onStateChanged;
  Delegate<void(int64_t)> _onUpdateConfirmDialog;
};

}  // namespace vostrel

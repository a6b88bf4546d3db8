// The part of `ResHelper` that talks to the resource server: the start-up's update, and the upload of logs.

#include <ctime>
#include <filesystem>

#include "core/env/env.h"
#include "core/log/log.h"
#include "core/log/log_hook.h"
#include "core/scene/routine_utility.h"
#include "engine/base/files.h"
#include "engine/base/immortal.h"
#include "engine/base/utf8.h"
#include "engine/host/host_settings.h"
#include "engine/io/http.h"
#include "engine/loop/time.h"
#include "res/update/res_helper.h"
#include "res/update/res_monitor.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;

/// Where logs go. Empty until the update has read the version file.
struct LogTarget {
  std::string address;
  std::string dir;
};

void SetLogTarget(const std::string& /*updateUrl*/, const std::string& serverAddress, const std::string& resDir) {
  auto& target = Immortal<LogTarget>();
  target = {Format("{0}/upfile", serverAddress), Format("{0}/{1}/Logs", resDir, HostSettings::Current().platformName)};
  Logger::Dbg("Log：address = {0} dir = {1}", target.address, target.dir);
}

/// Named as the log library names its files.
bool IsLogName(const std::string& name) { return name.starts_with("LOG") && name.ends_with(".xlog"); }

/// Empty when there is none. Only plain files count: a link is never followed, whatever it leads to.
fs::path NewestLogFile(const std::string& folder) {
  fs::path newest;
  auto newestTime = fs::file_time_type::min();
  std::error_code ignored;
  for (const auto& file : fs::directory_iterator(folder, ignored)) {
    if (!IsLogName(file.path().filename()) || KindAt(file.path()) != PathKind::File) continue;
    if (const auto time = file.last_write_time(ignored); !ignored && time > newestTime) {
      newest = file.path();
      newestTime = time;
    }
  }
  return newest;
}

std::string UploadName(std::string_view why) {
  const std::time_t now = Time::unixMilliseconds() / 1000;
  std::tm utc{};
  gmtime_r(&now, &utc);
  return Format("{0}{1:d2}{2:d2}{3:d2}{4:d2}-{5}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                utc.tm_min, why);
}

/// The name becomes part of a path on the server.
std::string AsFileName(std::string_view name) {
  std::u32string characters = DecodeUtf8(name);
  for (char32_t& c : characters) {
    const bool isControl = c < 0x20 || (c >= 0x7f && c < 0xa0);
    if (isControl || c == '/' || c == '\\') c = '_';
  }
  return EncodeUtf8(characters);
}

Routine _UpLoadLogInternal(std::string logName, std::string logPath) {
  LogObject::Instance().FlushLog(true);
  // Sent as it is read, so that a log of any size costs little memory.
  std::optional<PlainFile> log = PlainFile::Open(logPath, Links::Refuse);
  if (!log) co_return Log::Err("Log is not exist, path = {0}", logPath);

  const auto& target = Immortal<LogTarget>();
  HttpRequest request{.url = target.address, .method = HttpRequest::Method::Post};
  request.form.push_back({"logPath", Format("{0}/{1}.xlog", target.dir, logName)});
  request.form.push_back({"files", {}, std::make_shared<const PlainFile>(std::move(*log))});
  HttpTransfer transfer(std::exchange(request, {}));
  do co_await NextFrame{};
  while (!transfer.isDone());

  if (const HttpResponse response = transfer.TakeResponse(); response.ok()) {
    Log::Info("Log[{0}] upload success!", logName);
  } else {
    Log::Info("Log[{0}] upload failed， error = {1}", logName, response.error);
  }
}

}  // namespace

Routine ResHelper::InitRes() { return ResMonitor::Instance().InitEnv(&SetLogTarget); }

void ResHelper::UploadRecentLog(std::string_view why) {
  if (Env::Path::logPath().empty()) return;
  Log::Info("[ResHelper] UploadRecentLog!");
  if (const fs::path file = NewestLogFile(Env::Path::logPath()); !file.empty()) UpLoadLog(UploadName(why), file);
}

void ResHelper::UpLoadLog(std::string_view logName, const std::string& logPath) {
  if (Immortal<LogTarget>().address.empty()) return Log::Err("Log address is empty!");
  RoutineUtility::RunRoutine(_UpLoadLogInternal(AsFileName(logName), logPath));
}

}  // namespace vostrel

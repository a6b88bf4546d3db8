// A whole update of 5,000 files and 100 MB, download from the development server included, against `unzip -P` and a
// sync of the same file system, then the check of the cache that each start makes. A process can update only once.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include <benchmark/benchmark.h>

#include "core/env/env.h"
#include "core/log/log.h"
#include "core/scene/routine_utility.h"
#include "core/text/file_utility.h"
#include "engine/base/files.h"
#include "engine/host/storage_folders.h"
#include "res/formats/update_list.h"
#include "res/update/res_helper.h"
#include "res/update/res_monitor.h"
#include "res/update/update_staging.h"
#include "support/dev_server.h"
#include "support/frames.h"

namespace vostrel {
namespace {

const ResListInfo kEntry{.version = 1, .resCode = 2, .resName = "update.zip", .fileSize = 80'000'000};

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

struct Workspace : TempFolder {
  Workspace() {
    server.root().Write(Format("res/Android/Release/{0}", kUpdateListName), WriteUpdateList({&kEntry, 1}));
    Write("package/builtin/Internal/Env/env.json", "{}");
    WriteScrambled("package/abd.json", "{}");
    WriteScrambled(
        "package/builtin/VersionTag.txt",
        Format(R"({{"version": 1, "resVersion": 1, "httpsAddress": "{0}", "resDir": "res"}})", server.address()));
    WriteArchive();
  }

  void WriteScrambled(std::string_view name, std::string text) const {
    FileUtility::EncodeBuffer(text);
    Write(name, text);
  }

  /// Half of the files do not compress, as bundles do not; the others do, as scripts and tables do.
  void WriteArchive() const {
    std::mt19937 random(1);
    std::string bytes(20'000, 0);
    for (int file = 0; file < 5000; ++file) {
      for (char& byte : bytes) byte = static_cast<char>(random() % (file % 2 ? 256 : 16));
      Write(Format("source/{0}/{1}.bytes", file % 50, file), bytes);
    }
    Run(Format("cd {0}/source && zip -qr -P {1} {2} . && sync -f .", path(), ArchivePassword(kEntry), archive));
  }

  DevServer server;
  std::string archive = server.root() / ("res/Android/Release/" + kEntry.resName);
};

const Workspace& TheWorkspace() {
  static const Workspace workspace;
  return workspace;
}

/// "VmRSS:" is the resident memory now, and "VmHWM:" the most that there has been.
double Megabytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word && word != field;) continue;
  double kilobytes = 0;
  status >> kilobytes;
  return kilobytes * 1024 / 1e6;
}

void UnzipAndSync(benchmark::State& state) {
  const Workspace& workspace = TheWorkspace();
  for (auto _ : state) {
    Run(Format("unzip -q -P {0} {1} -d {2} && sync -f {2}", ArchivePassword(kEntry), workspace.archive,
               workspace / "unzipped"));
  }
}
BENCHMARK(UnzipAndSync)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void Update(benchmark::State& state) {
  const Workspace& workspace = TheWorkspace();
  Logger::SetLogLevel(Loglevels::Warning);
  StorageFolders::Set(workspace / "package", workspace / "data");
  Time::UseFixedClock();
  const double idle = Megabytes("VmRSS:");
  for (auto _ : state) {
    const RoutineHandle update = RoutineUtility::RunRoutine(ResHelper::InitRes());
    if (!RunFramesUntil([&] { return !update; }) || ResMonitor::Instance().resCode() != kEntry.resCode) {
      state.SkipWithError("the update was not applied");
    }
  }
  state.counters["archiveMegabytes"] = static_cast<double>(std::filesystem::file_size(workspace.archive)) / 1e6;
  state.counters["peakMegabytes"] = Megabytes("VmHWM:") - idle;
}
BENCHMARK(Update)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Every start reads the whole cache back against its list, so that a damaged file is never run.
void CheckCache(benchmark::State& state) {
  const UpdateStaging staging(Env::Path::tmpPath(), Env::Path::dataPath());
  for (auto _ : state) {
    if (staging.FindCacheFault(kEntry.resCode, 1)) state.SkipWithError("the cache is not whole");
  }
}
BENCHMARK(CheckCache)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void Sha256sum(benchmark::State& state) {
  for (auto _ : state)
    Run(Format("cd {0} && find . -type f -print0 | xargs -0 sha256sum >/dev/null", Env::Path::dataPath()));
}
BENCHMARK(Sha256sum)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vostrel

// Applying an update archive of 5,000 files and 100 MB, against `unzip -P` and a sync of the same file system.

#include <cstdlib>
#include <filesystem>
#include <random>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "core/log.h"
#include "engine/base/files.h"
#include "res/update_list.h"
#include "res/update_staging.h"
#include "support/folders.h"

namespace vostrel {
namespace {

const ResListInfo kEntry{.version = 1, .resCode = 2};

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

/// Half of the files do not compress, as bundles do not; the others do, as scripts and tables do.
struct Workspace : TempFolder {
  Workspace() {
    std::mt19937 random(1);
    std::string bytes(20'000, 0);
    for (int file = 0; file < 5000; ++file) {
      for (char& byte : bytes) byte = static_cast<char>(random() % (file % 2 ? 256 : 16));
      Write(Format("source/{0}/{1}.bytes", file % 50, file), bytes);
    }
    Run(Format("cd {0}/source && zip -qr -P {1} ../update.zip . && sync -f .", path(), ArchivePassword(kEntry)));
  }
};

const Workspace& TheWorkspace() {
  static const Workspace workspace;
  return workspace;
}

rusage Usage(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return usage;
}

double CpuMilliseconds() {
  double total = 0;
  for (const rusage& usage : {Usage(RUSAGE_SELF), Usage(RUSAGE_CHILDREN)})
    for (timeval time : {usage.ru_utime, usage.ru_stime}) total += time.tv_sec * 1e3 + time.tv_usec / 1e3;
  return total;
}

/// The counter "cpu_ms" takes in child processes, which the CPU column does not.
template <class Apply>
void Measure(benchmark::State& state, Apply apply) {
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string cache = TheWorkspace() / "cache";
    Run(Format("rm -rf {0} && sync -f {1}", cache, TheWorkspace().path()));
    const double before = CpuMilliseconds();
    state.ResumeTiming();
    apply(TheWorkspace() / "update.zip", cache);
    cpu += CpuMilliseconds() - before;
  }
  state.counters["cpu_ms"] = {cpu, benchmark::Counter::kAvgIterations};
}

void UnzipAndSync(benchmark::State& state) {
  Measure(state, [](const std::string& archive, const std::string& cache) {
    Run(Format("unzip -q -P {0} {1} -d {2} && sync -f {2}", ArchivePassword(kEntry), archive, cache));
  });
}
BENCHMARK(UnzipAndSync)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void ApplyArchive(benchmark::State& state) {
  Logger::SetLogLevel(Loglevels::Information);
  const auto idleKilobytes = static_cast<double>(Usage(RUSAGE_SELF).ru_maxrss);
  Measure(state, [](const std::string& archive, const std::string& cache) {
    const UpdateStaging staging(TheWorkspace() / "tmp", cache);
    staging.Stage(*ReadFile(archive), kEntry);
    staging.MoveIntoCache();
    staging.Discard();
  });
  state.counters["archive_MB"] = static_cast<double>(std::filesystem::file_size(TheWorkspace() / "update.zip")) / 1e6;
  state.counters["peak_MB_above_idle"] =
      (static_cast<double>(Usage(RUSAGE_SELF).ru_maxrss) - idleKilobytes) * 1024 / 1e6;
}
BENCHMARK(ApplyArchive)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vostrel

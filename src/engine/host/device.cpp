/*
 * Reads facts about the machine from Linux system files, the environment and the C library, afresh
 * at each call. Two helpers do the file work: `SystemValue` finds the text after a key and
 * `Megabytes` makes a number of it. A file or key that is missing gives empty text, which then
 * counts as 0.
 */
#include "engine/host/device.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "engine/render/graphics.h"

namespace vostrel {
namespace {

/// What follows the colon on the first line of a system file that begins with `key`.
std::string SystemValue(const char* path, std::string_view key) {
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    if (!line.starts_with(key)) continue;
    // "MemTotal:   2048 kB" gives "2048 kB". Nothing but blanks after the colon gives an empty
    // string.
    const size_t value = line.find_first_not_of(" \t", line.find(':') + 1);
    return value == std::string::npos ? "" : line.substr(value);
  }
  return "";
}

float Megabytes(const char* path, std::string_view key) {
  // Parsing stops at the unit, so "2048 kB" becomes 2048 and then 2 megabytes.
  return static_cast<float>(std::strtoll(SystemValue(path, key).c_str(), nullptr, 10)) / 1024;
}

utsname SystemNames() {
  // Zeroed first, so that the names are empty if `uname` fails.
  utsname names{};
  uname(&names);
  return names;
}

}  // namespace

std::string Device::name() { return SystemNames().nodename; }

std::string Device::model() {
  std::string product;
  std::getline(std::ifstream("/sys/class/dmi/id/product_name"), product);
  // Without a readable product name, the hardware name such as "x86_64" serves instead.
  return product.empty() ? SystemNames().machine : product;
}

SystemLanguage Device::language() {
  // The first variable that is set and not empty decides, even when its language is not one of
  // ours.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    const std::string_view locale = value;
    // "zh_CN.UTF-8" is cut to "zh"; "C" has no separator, stays whole and ends as `Unknown`.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    if (code == "ar") return SystemLanguage::Arabic;
    if (code == "zh") return SystemLanguage::Chinese;
    return code == "en" ? SystemLanguage::English : SystemLanguage::Unknown;
  }
  return SystemLanguage::Unknown;
}

std::string Device::processorName() {
  const std::string name = SystemValue("/proc/cpuinfo", "model name");
  return name.empty() ? SystemNames().machine : name;
}

int Device::processorCount() { return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)); }

GraphicsInfo Device::graphics() {
  const std::optional<GraphicsDriver> driver = Graphics::driver();
  return driver ? GraphicsInfo{driver->name, driver->vendor} : GraphicsInfo{};
}

int Device::systemMemorySize() { return static_cast<int>(Megabytes("/proc/meminfo", "MemTotal:")); }
float Device::availableMemory() { return Megabytes("/proc/meminfo", "MemAvailable:"); }

float Device::uniqueMemory() {
  return Megabytes("/proc/self/smaps_rollup", "Private_Clean:") +
         Megabytes("/proc/self/smaps_rollup", "Private_Dirty:");
}

float Device::proportionalMemory() { return Megabytes("/proc/self/smaps_rollup", "Pss:"); }

HeapSize Device::nativeHeap() {
  // `arena` leaves out blocks that were mapped singly, so `hblkhd` is added to it.
  const struct mallinfo2 heap = mallinfo2();
  return {heap.fordblks, heap.arena + heap.hblkhd};
}

}  // namespace vostrel

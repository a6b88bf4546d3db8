#pragma once

#include <cstddef>
#include <string>

namespace vostrel {

enum class SystemLanguage { Unknown, Arabic, Chinese, English };

/// In bytes.
struct HeapSize {
  size_t free = 0;
  size_t reserved = 0;
};

/// What the graphics device can do. The defaults are those of the interface that the engine draws through.
struct GraphicsInfo {
  std::string name = "none";
  std::string vendor = "none";
  std::string type = "OpenGLES3";
  std::string copyTextureSupport = "Basic";
  /// Megabytes; 0 when the device does not tell.
  int memorySize = 0;
  int shaderLevel = 30;
  bool supportsInstancing = true;
  bool supports2DArrayTextures = true;
};

/// Facts about the machine. Memory is in megabytes; what cannot be found out is empty or 0.
class Device {
 public:
  static std::string name();
  static std::string model();
  static SystemLanguage language();
  static std::string processorName();
  static int processorCount();
  static GraphicsInfo graphics();

  static int systemMemorySize();
  static float availableMemory();
  /// This process's own memory, and the same with its share of what it has in common with others.
  static float uniqueMemory();
  static float proportionalMemory();
  static HeapSize nativeHeap();
};

}  // namespace vostrel

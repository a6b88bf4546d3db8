#pragma once

#include "engine/host/java_bridge.h"

namespace vostrel {

/// Stands in for the Java side on a desktop. The log library's two classes write to `LogFiles`, and the
/// Android kit answers from the real machine.
class DesktopJavaBridge final : public JavaBridge {
 public:
  JavaValue CallStatic(std::string_view className, std::string_view method, JavaArguments arguments) override;

  void AttachCurrentThread() override {}
  void DetachCurrentThread() override {}
};

}  // namespace vostrel

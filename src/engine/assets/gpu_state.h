#pragma once

namespace vostrel {

/// What the renderer keeps for an asset. The asset owns it, so the two go together.
class GpuState {
 public:
  virtual ~GpuState() = default;
};

}  // namespace vostrel

#include <cstdint>

#include "engine/base/engine_log.h"
#include "world/ai/ai_mgr.h"

namespace vostrel {
namespace {

/// Answers with the bits of a number in turn, so that inputs take different ways through their trees.
class BitProcessor final : public IAIProcessor {
 public:
  explicit BitProcessor(size_t bits) : _bits(bits) {}

 private:
  bool FindSkillTarget() override { return _Next(); }
  bool TryCastSkill() override { return _Next(); }
  bool CheckPosition() override { return _Next(); }
  bool IsMoveable() override { return _Next(); }
  bool IsImmovable() override { return _Next(); }
  bool IsSkillsEnabled() override { return _Next(); }
  bool _Next() { return (_bits >> (_asked++ % 8) & 1) != 0; }

  size_t _bits;
  size_t _asked = 0;
};

}  // namespace
}  // namespace vostrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vostrel;
  EngineLog::SetHandler([](LogKind, std::string_view) {});
  BitProcessor processor(size);
  for (const auto& [name, tree] : ParseAIFile({reinterpret_cast<const char*>(data), size})) tree->Process(processor);
  return 0;
}

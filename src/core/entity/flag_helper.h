#pragma once

#include <cstdint>

namespace vostrel {

/// A base for records that keep their states in one 32-bit word. Only the low five bits of a flag's number count.
class IFlagHelper {
 public:
  bool IsSetFlag(int flag) const { return (_flag & _Bit(flag)) != 0; }
  bool IsHasAnyFlag() const { return _flag != 0; }
  void SetFlag(int flag, bool val = true) { _flag = val ? _flag | _Bit(flag) : _flag & ~_Bit(flag); }
  void RemoveFlag(int flag) { SetFlag(flag, false); }
  void ResetFlag() { _flag = 0; }

 private:
  static uint32_t _Bit(int flag) { return 1u << (flag & 31); }

  uint32_t _flag = 0;
};

}  // namespace vostrel

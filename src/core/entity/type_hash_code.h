#pragma once

#include "core/entity/id_utility.h"

namespace vostrel {

/// The int that stands for a type in this run: drawn on first use, never 0, never stored or sent.
template <class T>
struct TypeHashCode {
  static int GetTypeHashCode() {
    static const int hashCode = IdUtility::GetUniqueId();
    return hashCode;
  }
};

}  // namespace vostrel

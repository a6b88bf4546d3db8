#pragma once

#include <string>

#include "engine/scene/asset.h"

namespace vostrel {

/// A file's bytes, as they are.
class TextAsset : public Asset {
 public:
  explicit TextAsset(std::string text) : _text(std::move(text)) {}

  const std::string& text() const { return _text; }

 private:
  std::string _text;
};

}  // namespace vostrel

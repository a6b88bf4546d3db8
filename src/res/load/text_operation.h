#pragma once

#include <optional>
#include <string>

#include "res/load/load_operation.h"

namespace vostrel {

/// The read of one data file, done by the time the caller has it. Taking the result releases the operation.
class TextOperation : public LoadOperation {
 public:
  /// The whole file, or nothing when it could not be read. An empty file is an empty string.
  std::optional<std::string> GetBytes();
  /// The same as valid UTF-8: malformed bytes become U+FFFD.
  std::optional<std::string> GetText();
  /// Where the file is read from.
  virtual std::string GetTextPath() const;

  void OnReuse() override;

 protected:
  /// Keeps the bytes as the result, descrambled if the request says so. False when there are none.
  bool Accept(std::optional<std::string> bytes);

 private:
  std::optional<std::string> _content;
};

}  // namespace vostrel

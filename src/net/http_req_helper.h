#pragma once

#include <string>

namespace vostrel {

/// POSTs that block the frame until the reply is in. A failure on the way, a scheme other than http or https, a reply
/// that takes over 15 s or exceeds 16 MiB, all give an error line and the empty text. A malformed address throws.
class HttpReqHelper {
 public:
  static std::string Request(const std::string& url);
  /// With the text as its body.
  static std::string Request(const std::string& postData, const std::string& url);
};

}  // namespace vostrel

#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/files.h"

namespace vostrel {

/// A file part of a multipart form. It goes out as "application/octet-stream" with the file name FIELD.dat.
struct HttpFormFile {
  std::string field;
  std::string bytes;
  /// When set, the part is this file in place of `bytes`, as large as it was when it was opened, read in pieces as it
  /// goes out, so that it is never in memory whole.
  std::shared_ptr<const PlainFile> file;
};

/// Only http and https are spoken. A peer's certificate and host name are checked, and redirects are followed except
/// from https to http.
struct HttpRequest {
  enum class Method { Get, Post };

  std::string url;
  Method method = Method::Get;
  /// A POST sends the form if that has parts, and otherwise the body, which may be empty.
  std::vector<HttpFormFile> form;
  std::string body;
  std::string contentType;
  /// For the whole exchange; 0 for no limit.
  int timeoutSeconds = 0;
  /// How long nothing may move before the request fails.
  int stallSeconds = 60;
  size_t maxReplyBytes = size_t{64} << 20;
  /// When set, the reply's body goes here in pieces as it comes, on the transfer's thread, and the response's body
  /// stays empty. An exception that it throws ends the transfer, with its message as the response's error.
  Delegate<void(std::string_view)> onBody;
  /// A PEM file of further certificates to trust.
  std::string trustedCertificates;
};

struct HttpResponse {
  bool ok() const { return error.empty(); }

  /// 0 when no reply came.
  int status = 0;
  /// Set for a network failure and for a status from 300 up. The body is then empty.
  std::string error;
  /// The address is malformed, so nothing was sent.
  bool isBadUrl = false;
  std::string body;
};

/// Blocks until the whole reply is in, or a quit is asked for, which ends the request with an error at once.
HttpResponse SendHttp(const HttpRequest& request);

/// A request that runs on a thread of its own. Destroying it cancels it.
class HttpTransfer {
 public:
  explicit HttpTransfer(const HttpRequest& request);
  ~HttpTransfer();

  bool isDone() const;
  /// The share of the reply that has come, from 0 to 1; 0 while its length is unknown.
  float progress() const;
  /// Waits for the end, if that has not come; a quit, asked for before or meanwhile, ends the request with an error.
  HttpResponse TakeResponse();

 private:
  struct Running;
  std::unique_ptr<Running> _running;
};

}  // namespace vostrel

/*
 * Sends blocking POSTs through one shared function, which sets the limits and turns the outcome
 * into a text, a log line or an exception.
 */
#include "net/http_req_helper.h"

#include <stdexcept>

#include "core/log/log.h"
#include "engine/io/http.h"

namespace vostrel {
namespace {

std::string Post(HttpRequest request) {
  request.method = HttpRequest::Method::Post;
  request.timeoutSeconds = 15;
  request.maxReplyBytes = size_t{16} << 20;
  HttpResponse response = SendHttp(request);
  if (response.isBadUrl) throw std::invalid_argument(response.error);
  if (!response.ok()) Log::Err("Http request error: message = {0}", response.error);
  // A member of a local is not moved implicitly, so without the move the body would be copied.
  return std::move(response.body);
}

}  // namespace

std::string HttpReqHelper::Request(const std::string& url) { return Post({.url = url}); }

// The body comes first and the address second; both are strings, so the compiler does not notice a
// swap.
std::string HttpReqHelper::Request(const std::string& postData, const std::string& url) {
  return Post({.url = url, .body = postData, .contentType = "text/plain"});
}

}  // namespace vostrel

#include "engine/io/http.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <stdexcept>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>

#include <curl/curl.h>

#include "engine/base/format.h"
#include "engine/base/scope_exit.h"
#include "engine/loop/application.h"
#include "engine/loop/time.h"

namespace vostrel {
namespace {

/// How often a transfer that is waited on looks whether a quit has been asked for, since nothing wakes it for one.
constexpr int kQuitLookMilliseconds = 50;
constexpr std::string_view kCutByQuit = "The request was cut short, since the client is quitting";

template <class Handle, auto kFree>
using Owned = std::unique_ptr<Handle, decltype([](Handle* handle) { kFree(handle); })>;

/// A part of a form that is read as it goes out.
struct StreamedPart {
  std::shared_ptr<const PlainFile> file;
  uint64_t offset = 0;

  static size_t Read(char* buffer, size_t, size_t count, void* self) {
    auto& part = *static_cast<StreamedPart*>(self);
    const uint64_t left = part.file->size() - part.offset;
    try {
      const size_t got = left == 0 ? 0 : part.file->ReadAt(part.offset, {buffer, std::min<uint64_t>(count, left)});
      // A file that has become shorter would leave the part short of its announced length.
      if (got == 0 && left > 0) return CURL_READFUNC_ABORT;
      part.offset += got;
      return got;
    } catch (const std::system_error&) {
      return CURL_READFUNC_ABORT;
    }
  }
  // For a request that is sent again, after a redirect or on a new connection.
  static int Seek(void* self, curl_off_t offset, int origin) {
    auto& part = *static_cast<StreamedPart*>(self);
    if (origin != SEEK_SET || offset < 0 || static_cast<uint64_t>(offset) > part.file->size())
      return CURL_SEEKFUNC_CANTSEEK;
    part.offset = static_cast<uint64_t>(offset);
    return CURL_SEEKFUNC_OK;
  }
};

/// One request and its reply. It is set up on one thread and may run on another.
class Exchange {
 public:
  explicit Exchange(const HttpRequest& request);
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  /// While `isWaitedOn` holds, a quit ends the exchange too.
  HttpResponse Run(const std::stop_token& stop, const std::atomic<bool>& isWaitedOn);
  float progress() const { return _progress; }

 private:
  template <class Value>
  void Set(CURLoption option, Value value) {
    if (CURLcode code = curl_easy_setopt(_easy.get(), option, value); code != CURLE_OK)
      throw std::runtime_error(Format("HTTP cannot be set up: {0}", curl_easy_strerror(code)));
  }
  void SetForm(const std::vector<HttpFormFile>& files);
  void SetBody(const std::string& body, const std::string& contentType);

  CURLcode Perform(const std::stop_token& stop, const std::atomic<bool>& isWaitedOn);
  bool Receive(std::string_view bytes);
  bool AllowNextHop();

  size_t _maxReplyBytes;
  Delegate<void(std::string_view)> _onBody;
  size_t _received = 0;
  HttpResponse _response;
  std::atomic<float> _progress = 0;
  bool _wasSecure = false;
  char _detail[CURL_ERROR_SIZE] = {};
  Owned<CURLM, curl_multi_cleanup> _multi;
  Owned<curl_slist, curl_slist_free_all> _headers;
  Owned<curl_mime, curl_mime_free> _form;
  std::list<StreamedPart> _streamedParts;
  Owned<CURL, curl_easy_cleanup> _easy;
};

Exchange::Exchange(const HttpRequest& request) : _maxReplyBytes(request.maxReplyBytes), _onBody(request.onBody) {
  static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  _multi.reset(curl_multi_init());
  _easy.reset(curl_easy_init());
  if (started != CURLE_OK || !_multi || !_easy) throw std::runtime_error("HTTP cannot be set up");

  Set(CURLOPT_URL, request.url.c_str());
  Set(CURLOPT_PROTOCOLS_STR, "http,https");
  Set(CURLOPT_SSL_VERIFYPEER, 1L);
  Set(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.trustedCertificates.empty()) Set(CURLOPT_CAINFO, request.trustedCertificates.c_str());
  Set(CURLOPT_FOLLOWLOCATION, 1L);
  Set(CURLOPT_MAXREDIRS, 10L);
  Set(CURLOPT_FAILONERROR, 1L);
  Set(CURLOPT_NOSIGNAL, 1L);
  // Or a time-out and a cancellation would still wait for a silent name server.
  Set(CURLOPT_QUICK_EXIT, 1L);
  Set(CURLOPT_TIMEOUT, long{request.timeoutSeconds});
  Set(CURLOPT_CONNECTTIMEOUT, long{request.stallSeconds});
  Set(CURLOPT_LOW_SPEED_TIME, long{request.stallSeconds});
  Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  Set(CURLOPT_ERRORBUFFER, _detail);
  Set(CURLOPT_WRITEDATA, this);
  Set(
      CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t count, void* self) {
        return static_cast<Exchange*>(self)->Receive({data, count}) ? count : size_t{CURL_WRITEFUNC_ERROR};
      });
  Set(CURLOPT_PREREQDATA, this);
  Set(
      CURLOPT_PREREQFUNCTION, +[](void* self, char*, char*, int, int) {
        return static_cast<Exchange*>(self)->AllowNextHop() ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
      });
  if (request.method == HttpRequest::Method::Post)
    request.form.empty() ? SetBody(request.body, request.contentType) : SetForm(request.form);
}

void Exchange::SetForm(const std::vector<HttpFormFile>& files) {
  _form.reset(curl_mime_init(_easy.get()));
  for (const HttpFormFile& file : files) {
    curl_mimepart* part = curl_mime_addpart(_form.get());
    if (curl_mime_name(part, file.field.c_str()) || curl_mime_filename(part, (file.field + ".dat").c_str()) ||
        curl_mime_type(part, "application/octet-stream"))
      throw std::bad_alloc();
    if (file.file) {
      StreamedPart& streamed = _streamedParts.emplace_back(file.file);
      if (curl_mime_data_cb(part, static_cast<curl_off_t>(file.file->size()), &StreamedPart::Read, &StreamedPart::Seek,
                            nullptr, &streamed))
        throw std::bad_alloc();
    } else if (curl_mime_data(part, file.bytes.data(), file.bytes.size())) {
      throw std::bad_alloc();
    }
  }
  Set(CURLOPT_MIMEPOST, _form.get());
}

void Exchange::SetBody(const std::string& body, const std::string& contentType) {
  Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  Set(CURLOPT_COPYPOSTFIELDS, body.c_str());
  // With no value this takes away the type that libcurl would add.
  _headers.reset(curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str()));
  Set(CURLOPT_HTTPHEADER, _headers.get());
}

HttpResponse Exchange::Run(const std::stop_token& stop, const std::atomic<bool>& isWaitedOn) {
  CURLcode code = Perform(stop, isWaitedOn);
  long status = 0;
  curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
  _response.status = static_cast<int>(status);
  _response.isBadUrl = status == 0 && code == CURLE_URL_MALFORMAT;
  if (_response.ok() && code != CURLE_OK) _response.error = *_detail ? _detail : curl_easy_strerror(code);
  if (_response.ok() && status >= 300) _response.error = "A redirect leads nowhere";
  if (!_response.ok()) _response.body = std::string();
  return std::move(_response);
}

CURLcode Exchange::Perform(const std::stop_token& stop, const std::atomic<bool>& isWaitedOn) {
  if (curl_multi_add_handle(_multi.get(), _easy.get()) != CURLM_OK) return CURLE_FAILED_INIT;
  ScopeExit remove([&] { curl_multi_remove_handle(_multi.get(), _easy.get()); });
  std::stop_callback wake(stop, [&] { curl_multi_wakeup(_multi.get()); });
  int count = 0;
  while (!stop.stop_requested()) {
    if (isWaitedOn && Application::isQuitRequested()) {
      _response.error = kCutByQuit;
      break;
    }
    if (curl_multi_perform(_multi.get(), &count) != CURLM_OK) break;
    if (const CURLMsg* ended = curl_multi_info_read(_multi.get(), &count)) return ended->data.result;
    if (curl_multi_poll(_multi.get(), nullptr, 0, kQuitLookMilliseconds, nullptr) != CURLM_OK) break;
  }
  return CURLE_ABORTED_BY_CALLBACK;
}

bool Exchange::Receive(std::string_view bytes) {
  curl_off_t announced = 0;
  curl_easy_getinfo(_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  const size_t length = std::max<curl_off_t>(announced, static_cast<curl_off_t>(_received + bytes.size()));
  if (length > _maxReplyBytes) {
    _response.error = Format("The reply is longer than {0} bytes", _maxReplyBytes);
    return false;
  }
  try {
    if (_onBody) {
      _onBody(bytes);
    } else {
      // All at once when the length is known, so that a large reply is never in memory twice.
      _response.body.reserve(length);
      _response.body += bytes;
    }
  } catch (const std::bad_alloc&) {
    _response.error = "The reply does not fit into memory";
    return false;
  } catch (const std::exception& error) {
    _response.error = error.what();
    return false;
  }
  _received += bytes.size();
  if (announced > 0) _progress = static_cast<float>(_received) / static_cast<float>(length);
  return true;
}

// libcurl's own list of redirect protocols is fixed for a whole chain, so it would allow http, https, http.
bool Exchange::AllowNextHop() {
  const char* scheme = nullptr;
  curl_easy_getinfo(_easy.get(), CURLINFO_SCHEME, &scheme);
  const bool isSecure = scheme && curl_strequal(scheme, "https");
  if (std::exchange(_wasSecure, isSecure) && !isSecure) _response.error = "A redirect leads from https to http";
  return _response.ok();
}

}  // namespace

HttpResponse SendHttp(const HttpRequest& request) {
  const std::atomic<bool> isWaitedOn = true;
  return Exchange(request).Run({}, isWaitedOn);
}

struct HttpTransfer::Running {
  explicit Running(const HttpRequest& request) : exchange(request) {}

  RealTimeHold hold;
  Exchange exchange;
  HttpResponse response;
  std::atomic<bool> isDone = false;
  std::atomic<bool> isWaitedOn = false;
  // Last, so that it starts after the rest is built and is joined before the rest goes.
  std::jthread thread{[this](const std::stop_token& stop) {
    response = exchange.Run(stop, isWaitedOn);
    isDone = true;
  }};
};

HttpTransfer::HttpTransfer(const HttpRequest& request) : _running(std::make_unique<Running>(request)) {}

HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::isDone() const { return _running->isDone; }

float HttpTransfer::progress() const { return _running->exchange.progress(); }

HttpResponse HttpTransfer::TakeResponse() {
  _running->isWaitedOn = true;
  if (_running->thread.joinable()) _running->thread.join();
  return std::move(_running->response);
}

}  // namespace vostrel

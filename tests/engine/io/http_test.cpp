/*
 * Sends real requests to a local server that redirects, stalls or misbehaves on demand, and checks
 * how the client tells success, refusal, error status and broken transfer apart. SendHttp waits
 * for the whole reply, while an HttpTransfer runs on its own thread until its response is taken or
 * it is destroyed. Failures come back in the response's error text and are not thrown. The last
 * test turns to the development server itself and compares its log with the replies.
 */
#include "engine/io/http.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/base/files.h"
#include "engine/loop/application.h"
#include "support/dev_server.h"
#include "support/stalled_lookup.h"

namespace vostrel {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

const std::string kAwkwardServer = "tests/engine/io/awkward_server.py";

struct HttpTest : testing::Test {
  DevServer server{{}, kAwkwardServer};
  // Declared after the server, which has to be running before its address can be asked for.
  const std::string address = server.address();
};

TEST_F(HttpTest, TellsRepliesErrorStatusesAndBadAddressesApart) {
  EXPECT_EQ(SendHttp({.url = address + "/redirect?/200"}).body, "hi");
  for (int status : {304, 404, 500}) {
    HttpResponse response = SendHttp({.url = address + "/" + std::to_string(status)});
    EXPECT_FALSE(response.ok() || response.isBadUrl);
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(response.body, "");
  }
  // These addresses cannot be used at all and are flagged as bad. The next ones are well formed
  // but of a scheme that is not served, and are only required to fail.
  for (const char* url : {"", "http://[", "/200"}) EXPECT_TRUE(SendHttp({.url = url}).isBadUrl) << url;
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/"}) EXPECT_FALSE(SendHttp({.url = url}).ok()) << url;
  // A redirect must not open a local file either.
  EXPECT_FALSE(SendHttp({.url = address + "/redirect?file:///etc/hostname"}).ok());

  server.Stop();
  HttpResponse refused = SendHttp({.url = address + "/200"});
  EXPECT_FALSE(refused.ok() || refused.isBadUrl);
  // Status 0 means that no reply arrived, which sets a refused connection apart from an error
  // status.
  EXPECT_EQ(refused.status, 0);
}

TEST_F(HttpTest, PostsNothingATextOrAForm) {
  HttpRequest request{.url = address, .method = HttpRequest::Method::Post};
  EXPECT_EQ(SendHttp(request).body, "None\n");
  // The length is given so that the zero byte stays in the body; without it the string would end
  // after the first letter.
  request.body = std::string("a\0b", 3);
  request.contentType = "text/plain";
  EXPECT_EQ(SendHttp(request).body, "text/plain\n" + request.body);
  // The body and content type are still set from before, and the form takes precedence over both.
  request.form = {{"one", "1"}, {"two", ""}};
  EXPECT_THAT(SendHttp(request).body,
              ContainsRegex("^multipart/form-data.*name=\"one\"; filename=\"one.dat\"\r\n"
                            "Content-Type: application/octet-stream\r\n\r\n1\r\n.*name=\"two\""));
}

TEST_F(HttpTest, PostsAFormPartFromAFileAsItIsReadAndAgainAfterARedirect) {
  const TempFolder folder;
  const std::string path = folder.Write("part", "the file's bytes");
  // Opens the file anew on each call, so every request gets the size that the file has at that
  // moment.
  auto part = [&] { return std::make_shared<const PlainFile>(PlainFile::Open(path, Links::Refuse).value()); };
  HttpRequest request{.url = address, .method = HttpRequest::Method::Post};
  // Where a part has a file, its text value is not sent.
  request.form = {{"logPath", "a"}, {"files", "ignored", part()}};
  const std::string echoed = SendHttp(request).body;
  EXPECT_THAT(echoed, ContainsRegex("name=\"files\"; filename=\"files.dat\"\r\n"
                                    "Content-Type: application/octet-stream\r\n\r\nthe file's bytes\r\n"));
  EXPECT_THAT(echoed, Not(HasSubstr("ignored")));

  // As large as it was when it was opened: a line written to it meanwhile waits for the next upload.
  request.form = {{"files", "", part()}};
  std::ofstream(path, std::ios::app) << " and more";
  // After the redirect the form is sent a second time, so the file has to be read again from its
  // start and still end at the size it had when opened.
  request.url = address + "/redirect?" + address + "/echo";
  EXPECT_THAT(SendHttp(request).body, AllOf(HasSubstr("\r\n\r\nthe file's bytes\r\n"), Not(HasSubstr("more"))));

  // A file that has become shorter would not fill its part.
  request.form = {{"files", "", part()}};
  std::filesystem::resize_file(path, 3);
  EXPECT_FALSE(SendHttp(request).ok());
}

TEST_F(HttpTest, GivesUpOnRepliesThatAreTooLongTooSlowOrStalled) {
  // The reply is the two bytes "hi", one more than allowed.
  EXPECT_THAT(SendHttp({.url = address + "/200", .maxReplyBytes = 1}).error, HasSubstr("longer than"));
  EXPECT_THAT(SendHttp({.url = address + "/unannounced", .maxReplyBytes = 99'999}).error, HasSubstr("longer than"));
  // The reply is exactly 100,000 bytes long, so the bound itself is still allowed and one byte
  // less is not.
  EXPECT_TRUE(SendHttp({.url = address + "/unannounced", .maxReplyBytes = 100'000}).ok());

  HttpTransfer timed({.url = address + "/half", .timeoutSeconds = 1});
  // Both transfers run side by side, so the waits of one and two seconds overlap. The first is
  // ended by its total time, the second by the lack of new bytes.
  HttpTransfer stalled({.url = address + "/half", .stallSeconds = 2});
  EXPECT_THAT(timed.TakeResponse().error, HasSubstr("timed out"));
  EXPECT_THAT(stalled.TakeResponse().error, HasSubstr("too slow"));
}

TEST_F(HttpTest, HandsTheBodyOnInPiecesWithinItsBound) {
  std::string kept;
  int pieces = 0;
  const HttpResponse streamed = SendHttp({.url = address + "/unannounced", .onBody = [&](std::string_view bytes) {
                                            kept += bytes;
                                            ++pieces;
                                          }});
  EXPECT_TRUE(streamed.ok());
  // With onBody set the bytes go to the callback alone and the response's body stays empty.
  EXPECT_EQ(streamed.body, "");
  EXPECT_EQ(kept, std::string(100'000, 'x'));
  EXPECT_GT(pieces, 1);

  kept.clear();
  EXPECT_THAT(SendHttp({.url = address + "/unannounced",
                        .maxReplyBytes = 99'999,
                        .onBody = [&](std::string_view bytes) { kept += bytes; }})
                  .error,
              HasSubstr("longer than"));
  // The callback may have had pieces from before the bound was met, but never more than the bound
  // allows.
  EXPECT_LT(kept.size(), 99'999u);
  EXPECT_EQ(SendHttp({.url = address + "/200",
                      .onBody =
                          [](std::string_view) {
                            // An exception from the callback ends the transfer and its text
                            // becomes the response's error, so it does not escape from SendHttp.
                            throw std::system_error(std::make_error_code(std::errc::file_too_large), "cannot write x");
                          }})
                .error,
            "cannot write x: File too large");
}

TEST(Http, TheTimeOutHoldsWhenTheNameServerIsSilent) {
  const StalledLookup lookup;
  // With a proxy set, the client would look up the proxy's name and not the silent host's.
  unsetenv("http_proxy");
  EXPECT_THAT(SendHttp({.url = std::string("http://") + lookup.kHost, .timeoutSeconds = 1}).error,
              HasSubstr("timed out"));
  // Shows that the request really hung in the name lookup and did not fail before it.
  EXPECT_TRUE(lookup.isWaiting);
}

TEST_F(HttpTest, ATransferReportsProgressAndIsCancelledByItsEnd) {
  // The server stops after half the body, so progress stays at 0.5. Leaving the test destroys the
  // transfer, which must cancel it and not sit out the 1000 seconds.
  HttpTransfer transfer({.url = address + "/half", .stallSeconds = 1000});
  while (transfer.progress() == 0 && !transfer.isDone()) usleep(1000);
  EXPECT_EQ(transfer.progress(), 0.5f);
  EXPECT_FALSE(transfer.isDone());
}

TEST_F(HttpTest, AQuitCutsShortEveryRequestThatIsWaitedOn) {
  using namespace std::chrono_literals;
  const std::string cut = "The request was cut short, since the client is quitting";
  HttpTransfer aside({.url = address + "/half"});
  // Declared after the transfer, so this thread is joined before that is destroyed.
  const std::jthread quitter([] {
    std::this_thread::sleep_for(500ms);
    Application::Quit();
  });
  const auto start = std::chrono::steady_clock::now();
  const HttpResponse waited = SendHttp({.url = address + "/half"});
  EXPECT_EQ(std::tuple(waited.error, waited.body), std::tuple(cut, ""));
  // The quit comes after half a second, so the waiting request has to notice it within another
  // half.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  // A transfer on its own thread goes on until something waits on it.
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(aside.isDone());
  EXPECT_EQ(aside.TakeResponse().error, cut);
  // Once a quit is requested, even a request that would succeed is cut short.
  EXPECT_EQ(SendHttp({.url = address + "/200"}).error, cut);
}

TEST_F(HttpTest, ChecksThePeerAndNeverGoesFromHttpsToHttp) {
  const std::string certificate = MakeCertificate(server.root());
  DevServer secure({"--certificate", certificate}, kAwkwardServer);
  // Trusts the server's own certificate, so that the checks below fail for their own reasons and
  // not for a missing trust.
  auto get = [&](const std::string& url) { return SendHttp({.url = url, .trustedCertificates = certificate}); };

  EXPECT_THAT(SendHttp({.url = secure.address() + "/200"}).error, HasSubstr("self-signed"));
  // The certificate is trusted here but does not cover the name localhost.
  EXPECT_THAT(get("https://localhost:" + std::to_string(secure.port()) + "/200").error, HasSubstr("host name"));
  EXPECT_EQ(get(address + "/redirect?" + secure.address() + "/200").body, "hi");
  const std::string downgrade = secure.address() + "/redirect?" + address + "/200";
  EXPECT_THAT(get(downgrade).error, HasSubstr("from https to http"));
  // The request starts on http, moves up to https and is then sent back down, which is refused
  // just like a direct downgrade.
  EXPECT_THAT(get(address + "/redirect?" + downgrade).error, HasSubstr("from https to http"));
}

TEST(DevServer, LogsEachRequestWithItsStatusAndSaysWhyItRefusesOne) {
  const TempFolder outside;
  outside.Write("f.txt", "hi");
  // The server's standard error is the log.
  const std::string log = outside / "server.log";
  // Keeps the real standard error aside. The server inherits the log file in its place when it is
  // started, and the test gets its own back straight after.
  const int terminal = dup(STDERR_FILENO);
  const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  // The copy made by dup2 does not carry the close-on-exec flag, so it is the one that reaches the
  // server.
  dup2(file, STDERR_FILENO);
  close(file);
  const DevServer server;
  dup2(terminal, STDERR_FILENO);
  close(terminal);
  server.root().Write("ok/a.txt", "x");
  std::filesystem::create_directory_symlink(outside.path(), server.root() / "linked");

  // The reason is the refusal's body too, which the client drops.
  struct Case {
    HttpRequest request;
    int status;
    std::string reason;
  };
  const std::string address = server.address();
  for (const auto& [request, status, reason] : {
           Case{{.url = address + "/ok/a.txt"}, 200, "x"},
           Case{{.url = address + "/linked/f.txt"},
                403,
                "linked/f.txt leads outside " + server.root().path() + ", since linked is a symbolic link to " +
                    outside.path()},
           Case{{.url = address + "/ok/b.txt"}, 404, "ok/b.txt is not a file under " + server.root().path()},
           Case{{.url = address + "/upfile",
           .method = HttpRequest::Method::Post,
           .form = {{"logPath", "a.txt"}, {"files", "hi"}}},
                403,
                "a.txt is not a log file, whose name ends in .xlog"},
       }) {
    const HttpResponse response = SendHttp(request);
    EXPECT_EQ(response.status, status) << request.url;
    // The body is compared only on success, since error statuses come back with an empty one.
    // Their reason is looked for in the log.
    if (status == 200) {
      EXPECT_EQ(response.body, reason);
    }
    const std::string method = request.method == HttpRequest::Method::Post ? "POST " : "GET ";
    const std::string line = method + request.url.substr(address.size()) + " " + std::to_string(status);
    // A successful line ends right after its status, while a refusal goes on with a colon and the
    // reason.
    EXPECT_THAT(ReadFile(log).value_or(""), HasSubstr(line + (status == 200 ? "\n" : ": " + reason + "\n")));
  }
}

}  // namespace
}  // namespace vostrel

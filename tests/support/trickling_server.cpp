/*
 * Serves HTTP from a forked child, one connection after another, so that a test can watch a
 * download arrive slowly while its own process stays free. The parent keeps only the address and
 * the child's process id, and the child loops until the destructor kills it.
 */
#include "support/trickling_server.h"

#include <algorithm>
#include <csignal>
#include <thread>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vostrel {

TricklingServer::TricklingServer(const std::string& list, const std::string& archive, bool isListSlow,
                                 std::chrono::microseconds pause) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Port 0 lets the system choose a free port, which `getsockname` then reads back for the
  // address.
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t length = sizeof address;
  EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
  EXPECT_EQ(listen(listener, 8), 0);
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  _address = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  // The socket listens before the fork, so a client may connect as soon as the constructor
  // returns, even if the child has yet to accept.
  _process = fork();
  if (_process != 0) {
    close(listener);
    return;
  }
  // Without this, writing to a client that has hung up would kill the process instead of returning
  // an error.
  std::signal(SIGPIPE, SIG_IGN);
  while (true) {
    const int peer = accept(listener, nullptr, nullptr);
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t count = read(peer, buffer, sizeof buffer);
      if (count <= 0) break;
      request.append(buffer, count);
    }
    const bool isList = request.find("res_list.json") != std::string::npos;
    const std::string& body = isList ? list : archive;
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    if (write(peer, head.data(), head.size()) < 0) _exit(1);
    if (isList && !isListSlow) {
      if (write(peer, body.data(), body.size()) < 0) _exit(1);
    } else {
      for (size_t at = 0; at < body.size(); at += 4) {
        if (write(peer, body.data() + at, std::min<size_t>(4, body.size() - at)) <= 0) break;
        std::this_thread::sleep_for(pause);
      }
    }
    close(peer);
  }
}

TricklingServer::~TricklingServer() {
  // The wait after this reaps the child, which would otherwise stay as a zombie.
  kill(_process, SIGKILL);
  waitpid(_process, nullptr, 0);
}

}  // namespace vostrel

/*
 * Sends a single ICMP echo from a worker thread and picks up its reply on the caller's thread. The
 * two sides share one Echo and hand it over through `sent`: the worker fills in the socket, the
 * request and the send time before setting it, and polling touches them only afterwards. A failure
 * on the way leaves `sent` false, so polling keeps giving nothing.
 */
#include "engine/io/ping.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <random>

#include <netdb.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "engine/base/scope_exit.h"
#include "engine/loop/async.h"

namespace vostrel {
namespace {

struct Packet {
  icmphdr header;
  uint32_t mark[2];  // tells our echo from any other that a raw socket sees
};

// The ones' complement sum of the packet's 16-bit words, taken while the checksum field is still
// zero. One fold can carry again, hence the loop: 0x1FFFF becomes 0x10000, then 1.
uint16_t Checksum(const Packet& packet) {
  uint32_t sum = 0;
  for (const uint16_t word : std::bit_cast<std::array<uint16_t, sizeof packet / 2>>(packet)) sum += word;
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

}  // namespace

struct Ping::Echo {
  ~Echo() {
    if (socket >= 0) close(socket);
  }

  // On a worker thread, since looking a name up blocks.
  void Send(const std::string& host) {
    const addrinfo wanted{.ai_family = AF_INET};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &wanted, &found) != 0) return;
    const ScopeExit release([found] { freeaddrinfo(found); });

    // The datagram kind comes first, since Linux can allow it without the privilege a raw socket
    // needs; raw is tried only if that fails.
    for (const int kind : {SOCK_DGRAM, SOCK_RAW}) {
      if (socket < 0) socket = ::socket(AF_INET, kind | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    }
    const int on = 1;
    if (socket < 0 || setsockopt(socket, SOL_SOCKET, SO_TIMESTAMP, &on, sizeof on) != 0) return;

    std::random_device random;
    request = {.header = {.type = ICMP_ECHO}, .mark = {random(), random()}};
    request.header.checksum = Checksum(request);
    gettimeofday(&sentAt, nullptr);
    sent = sendto(socket, &request, sizeof request, 0, found->ai_addr, found->ai_addrlen) > 0;
  }

  /// False when no packet is waiting.
  bool ReceiveOne() {
    unsigned char bytes[128];
    alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(timeval))];
    iovec buffer{bytes, sizeof bytes};
    msghdr message{.msg_iov = &buffer, .msg_iovlen = 1, .msg_control = control, .msg_controllen = sizeof control};
    const ssize_t size = recvmsg(socket, &message, 0);
    // A short packet is skipped as true; an error, which includes an empty queue, is false.
    if (size < static_cast<ssize_t>(sizeof(Packet))) return size >= 0;

    // From the end, because a raw socket puts the IP header in front.
    Packet reply;
    std::memcpy(&reply, bytes + size - sizeof reply, sizeof reply);
    const cmsghdr* stamp = CMSG_FIRSTHDR(&message);
    if (stamp && reply.header.type == ICMP_ECHOREPLY && std::memcmp(reply.mark, request.mark, sizeof reply.mark) == 0) {
      timeval receivedAt, trip;
      std::memcpy(&receivedAt, CMSG_DATA(stamp), sizeof receivedAt);
      timersub(&receivedAt, &sentAt, &trip);
      // Both times are wall-clock, so a clock set back in between could give -100 ms, which
      // becomes 0.
      milliseconds = std::max(0, static_cast<int>(trip.tv_sec * 1000 + trip.tv_usec / 1000));
    }
    return true;
  }

  int socket = -1;
  Packet request{};
  timeval sentAt{};
  std::atomic<bool> sent = false;
  std::optional<int> milliseconds;
};

// The task holds its own reference, so the Echo outlives a Ping destroyed during a slow look-up.
Ping::Ping(std::string host) : _echo(std::make_shared<Echo>()) {
  RunInBackground([echo = _echo, name = std::move(host)] { echo->Send(name); }, nullptr);
}

std::optional<int> Ping::Poll() {
  // Packets that are not our reply are drained in the same call, until the queue is empty or the
  // reply is found.
  while (_echo->sent && !_echo->milliseconds && _echo->ReceiveOne()) {
  }
  return _echo->milliseconds;
}

}  // namespace vostrel

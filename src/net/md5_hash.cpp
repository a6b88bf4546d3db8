/*
 * Computes a message tag with OpenSSL from the payload and a few bytes derived from its length.
 */
#include "net/md5_hash.h"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>

namespace vostrel {

// Each value keeps its low eight bits, and the shifts bind tighter than the XOR. A length of 300
// gives 0x76, 0xC2, 0x37, 0x65, 0x84, 0xD3.
std::array<uint8_t, 6> MD5Hash::MixingBytes(size_t length) {
  const auto byte = [](size_t value) { return static_cast<uint8_t>(value); };
  return {byte(length ^ 0x5A),    byte(length >> 8 ^ 0xC3), byte(length * 7 + 3),
          byte(length * 31 + 17), byte(length >> 4 ^ 0x96), byte(~length)};
}

MD5Hash::Tag MD5Hash::ComputeMixingHash(std::string_view payload) {
  // Each thread keeps one context for all its calls, so threads do not share digest state and the
  // init below starts it afresh.
  thread_local const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  const auto mixing = MixingBytes(payload.size());
  Tag tag;
  // The chain stops at the first step that fails, a null context included, and the partial tag is
  // then discarded.
  const bool done = context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) &&
                    EVP_DigestUpdate(context.get(), mixing.data(), 3) &&
                    EVP_DigestUpdate(context.get(), payload.data(), payload.size()) &&
                    EVP_DigestUpdate(context.get(), mixing.data() + 3, 3) &&
                    EVP_DigestFinal_ex(context.get(), tag.data(), nullptr);
  if (!done) throw std::runtime_error("MD5 is not available");
  return tag;
}

}  // namespace vostrel

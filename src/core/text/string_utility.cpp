/*
 * Hashes text with OpenSSL and converts text to values. The one-call digests go through
 * `HexDigest`, while `Sha256` keeps a context between calls: construct it, call `Add` for each
 * piece in order, then `Finish` once. Both SHA-256 paths share one fetched algorithm and write
 * their digits with `Hex`. Numbers pass through `ReadNumber`, which reports failure by its result,
 * whereas the digests throw.
 */
#include "core/text/string_utility.h"

#include <array>
#include <cmath>
#include <span>
#include <stdexcept>

#include <openssl/evp.h>

#include "engine/base/ascii.h"

namespace vostrel {
namespace {

template <class Number>
bool ReadNumber(std::string_view text, Number& value) {
  text = StringUtility::Trim(text);
  // One plus sign is allowed before a number, but "+-5" keeps its plus so that it is not taken for
  // -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  const std::optional<Number> number = ParseNumber<Number>(text);
  if (number) value = *number;
  // An infinity or a NaN counts as a failure even though `value` has been written by then.
  return number && std::isfinite(*number);
}

std::string Hex(std::span<const unsigned char> digest) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex;
  hex.reserve(digest.size() * 2);
  // The high half of the byte comes first, so 0x3f gives "3f".
  for (unsigned char byte : digest) hex += {kDigits[byte >> 4], kDigits[byte & 15]};
  return hex;
}

std::string HexDigest(const EVP_MD* algorithm, std::string_view name, std::string_view text) {
  // The buffer has room for the longest digest OpenSSL makes; `length` then tells how many bytes
  // this algorithm filled.
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (!algorithm || !EVP_Digest(text.data(), text.size(), digest.data(), &length, algorithm, nullptr))
    throw std::runtime_error(std::string(name) + " is not available");
  return Hex(std::span(digest).first(length));
}

const EVP_MD* Sha256Algorithm() {
  // Fetched on the first call and kept for the life of the process. A failed fetch is kept too, so
  // callers must test for null.
  static const EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  return sha256;
}

}  // namespace

std::string StringUtility::CalculateStringMD5(std::string_view text) {
  // Looking the algorithm up costs more than hashing a path does.
  static const EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  return HexDigest(md5, "MD5", text);
}

std::string StringUtility::CalculateStringSHA256(std::string_view text) {
  return HexDigest(Sha256Algorithm(), "SHA-256", text);
}

// Defined here so that the header needs no OpenSSL. The deleter frees the OpenSSL context along
// with its owner.
struct Sha256::Context {
  std::unique_ptr<EVP_MD_CTX, decltype([](EVP_MD_CTX* context) { EVP_MD_CTX_free(context); })> context{
      EVP_MD_CTX_new()};
};

Sha256::Sha256() : _context(std::make_unique<Context>()) {
  if (!Sha256Algorithm() || !_context->context ||
      !EVP_DigestInit_ex(_context->context.get(), Sha256Algorithm(), nullptr))
    throw std::runtime_error("SHA-256 is not available");
}

// These are defaulted here because `Context` must be complete where it is destroyed. A moved-from
// object has no context and must not be used until another is assigned to it.
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;
Sha256::~Sha256() = default;

void Sha256::Add(std::string_view bytes) {
  if (!EVP_DigestUpdate(_context->context.get(), bytes.data(), bytes.size()))
    throw std::runtime_error("SHA-256 is not available");
}

std::string Sha256::Finish() {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  // This ends the digest: OpenSSL allows no further update on the context until it is initialised
  // again, which nothing here does.
  if (!EVP_DigestFinal_ex(_context->context.get(), digest.data(), &length))
    throw std::runtime_error("SHA-256 is not available");
  return Hex(std::span(digest).first(length));
}

std::vector<std::string_view> StringUtility::Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  // Each round drops the part and its separator. With no separators given nothing is found, and
  // the whole text is the one part.
  for (size_t end; (end = text.find_first_of(separators)) != std::string_view::npos; text.remove_prefix(end + 1))
    parts.push_back(text.substr(0, end));
  parts.push_back(text);
  return parts;
}

std::string_view StringUtility::Trim(std::string_view text, std::string_view characters) {
  return Trimmed(text, characters);
}

bool StringUtility::TryConvert(std::string_view text, int& value) { return ReadNumber(text, value); }
bool StringUtility::TryConvert(std::string_view text, int64_t& value) { return ReadNumber(text, value); }
bool StringUtility::TryConvert(std::string_view text, float& value) { return ReadNumber(text, value); }
bool StringUtility::TryConvert(std::string_view text, double& value) { return ReadNumber(text, value); }

bool StringUtility::TryConvert(std::string_view text, bool& value) {
  const std::string word = Lowered(Trim(text));
  // False is stored both for "false" and for a word that is neither, so only the result tells them
  // apart.
  value = word == "true";
  return value || word == "false";
}

bool StringUtility::TryConvert(std::string_view text, std::string& value) {
  value = text;
  return true;
}

}  // namespace vostrel

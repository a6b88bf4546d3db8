/*
 * Packs a set of files into a zip archive in memory, and opens such bytes again for reading.
 * Writing checks the sizes, zips, encrypts when there is a key and puts `offset` zero bytes in
 * front; reading undoes these steps in reverse order. What reading hands out is a `ZipFiles`,
 * which keeps the whole archive in memory and unpacks a file anew for each `Read`, under a lock.
 * Input that is too large, damaged or sealed with another key ends in a `DataError`.
 */
#include "engine/assets/bundle_file.h"

#include <array>
#include <mutex>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>
#include <zip.h>

#include "engine/base/json.h"

namespace vostrel {
namespace {

constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
// 1 GiB. This also keeps the sizes that `RunCipher` casts to `int` within range.
constexpr size_t kMaxBundleSize = size_t{1} << 30;
// 256 MiB for a single unpacked file, enforced both before writing and while reading.
constexpr size_t kMaxFileSize = size_t{256} << 20;

using Digest = std::array<uint8_t, SHA256_DIGEST_LENGTH>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

uint8_t* Bytes(std::string& text) { return reinterpret_cast<uint8_t*>(text.data()); }

// Turns a key of any length into the 32 bytes that AES-256 takes.
Digest Sha256(std::string_view text) {
  Digest digest;
  SHA256(reinterpret_cast<const uint8_t*>(text.data()), text.size(), digest.data());
  return digest;
}

enum class Direction { Decrypt, Encrypt };

/// AES-256-GCM in place, over the nonce, data and tag that fill `sealed`. False when the tag does not match.
bool RunCipher(Direction direction, std::string_view key, std::string& sealed) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                              EVP_CIPHER_CTX_free);
  EVP_CIPHER_CTX* cipher = owner.get();
  const bool encrypt = direction == Direction::Encrypt;
  // 100 sealed bytes hold 72 bytes of data, from byte 12 on, and the tag starts at byte 84. Fewer
  // than 28 bytes would make this negative, so callers must rule that out.
  const int size = static_cast<int>(sealed.size()) - kNonceSize - kTagSize;
  uint8_t* data = Bytes(sealed) + kNonceSize;
  uint8_t* tag = data + size;
  int written = 0;
  // The 12 bytes in front are GCM's default nonce length, so none is set. Decryption needs the tag
  // before the final call, which compares it; encryption can fetch it only after that call. The
  // data is overwritten before the tag is compared, so after a false result `sealed` must not be
  // used.
  return cipher && EVP_CipherInit_ex(cipher, EVP_aes_256_gcm(), nullptr, Sha256(key).data(), Bytes(sealed), encrypt) &&
         EVP_CipherUpdate(cipher, data, &written, data, size) &&
         (encrypt || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, kTagSize, tag) > 0) &&
         EVP_CipherFinal_ex(cipher, tag, &written) &&
         (!encrypt || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, kTagSize, tag) > 0);
}

std::string Encrypt(std::string plain, std::string_view key) {
  // A nonce that follows from the content keeps an unchanged bundle out of the next update archive.
  Digest nonce;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), Bytes(plain), plain.size(), nonce.data(), nullptr))
    throw std::runtime_error("the bundle cannot be encrypted");
  // The zeros only make room for the tag, which `RunCipher` writes over them.
  std::string sealed = std::string(nonce.begin(), nonce.begin() + kNonceSize) + plain + std::string(kTagSize, '\0');
  if (!RunCipher(Direction::Encrypt, key, sealed)) throw std::runtime_error("the bundle cannot be encrypted");
  return sealed;
}

std::string Decrypt(std::string sealed, std::string_view key) {
  // The length is tested first because `RunCipher` relies on it. Exactly 28 bytes can pass as
  // empty data, which `ZipFiles` then rejects.
  if (sealed.size() < kNonceSize + kTagSize || !RunCipher(Direction::Decrypt, key, sealed))
    throw DataError("the file is damaged or the key is wrong");
  sealed.resize(sealed.size() - kTagSize);
  sealed.erase(0, kNonceSize);
  return sealed;
}

/// Null when `source` holds no archive. The caller keeps its share of `source`.
Archive OpenArchive(const Source& source, int flags) {
  Archive archive(source ? zip_open_from_source(source.get(), flags, nullptr) : nullptr, zip_discard);
  // An opened archive owns one reference to the source and drops it when it is closed or
  // discarded. The extra one balances the `zip_source_free` of the caller's `Source`; without it
  // the source would be freed twice.
  if (archive) zip_source_keep(source.get());
  return archive;
}

void AddFile(zip_t* archive, const std::string& path, const std::string& bytes) {
  // The final 0 leaves the buffer with the caller. It is read only when the archive is closed, so
  // `bytes` must stay alive and unchanged until then.
  zip_source_t* content = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  const zip_int64_t index = content ? zip_file_add(archive, path.c_str(), content, ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    // The archive takes over `content` only when the add succeeds.
    zip_source_free(content);
    throw std::runtime_error(path + ": " + zip_strerror(archive));
  }
  // A DOS date has the day in its low five bits, the month from bit 5 and the years since 1980
  // above: month 1, day 1 gives 33. With the current time instead, equal input would give
  // different bytes.
  constexpr zip_uint16_t kFirstDayOf1980 = (1 << 5) | 1;
  zip_file_set_dostime(archive, index, 0, kFirstDayOf1980, 0);
  // These formats are compressed already, so deflating them would cost time for next to no gain.
  if (path.ends_with(".png") || path.ends_with(".ogg")) zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
}

std::string Zip(const BundleContent& files) {
  const Source buffer(zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
  Archive archive = OpenArchive(buffer, ZIP_TRUNCATE);
  if (!archive) throw std::bad_alloc();
  for (const auto& [path, bytes] : files) AddFile(archive.get(), path, bytes);
  // `zip_close` frees the archive when it succeeds but not when it fails. So ownership is given up
  // first and taken back only on failure, where the message is copied before the archive is
  // discarded.
  zip_t* finished = archive.release();
  if (zip_close(finished) < 0) {
    archive.reset(finished);
    throw std::runtime_error(zip_strerror(finished));
  }

  zip_stat_t written;
  // Closing an archive without entries writes none, so an empty `files` ends here.
  if (zip_source_stat(buffer.get(), &written) < 0 || zip_source_open(buffer.get()) < 0)
    throw DataError("the bundle holds no file");
  std::string bytes(written.size, '\0');
  zip_source_read(buffer.get(), bytes.data(), bytes.size());
  zip_source_close(buffer.get());
  return bytes;
}

class ZipFiles final : public FileSource {
 public:
  explicit ZipFiles(std::string bytes)
      : _bytes(std::move(bytes)),
        _archive(OpenArchive({zip_source_buffer_create(_bytes.data(), _bytes.size(), 0, nullptr), zip_source_free},
                             ZIP_RDONLY)) {
    if (!_archive || _bytes.empty()) throw DataError("the file is damaged or needs a key");
  }

  std::vector<std::string> List() const override {
    // libzip does not allow two threads in one archive at once, while a `FileSource` may be read
    // from any thread.
    const std::lock_guard lock(_mutex);
    std::vector<std::string> paths;
    for (zip_int64_t i = 0; i < zip_get_num_entries(_archive.get(), 0); ++i)
      if (const char* path = zip_get_name(_archive.get(), i, 0)) paths.emplace_back(path);
    return paths;
  }

  std::string Read(const std::string& path) const override {
    const std::lock_guard lock(_mutex);
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(_archive.get(), path.c_str(), 0),
                                                                  zip_fclose);
    if (!file) throw DataError(path + " is missing or damaged");
    // The recorded size is not trusted, and the checksum is only compared by the read that finds the end.
    std::string bytes;
    std::array<char, 16384> chunk;
    while (const zip_int64_t size = zip_fread(file.get(), chunk.data(), chunk.size())) {
      if (size < 0) throw DataError(path + " is damaged");
      // Tested before appending, so a small entry that unpacks to a huge one is stopped at the
      // limit.
      if (bytes.size() + size > kMaxFileSize) throw DataError(path + " is too large");
      bytes.append(chunk.data(), size);
    }
    return bytes;
  }

 private:
  // The archive reads from this buffer without a copy. It must stay declared before `_archive`, to
  // be built first and destroyed last.
  std::string _bytes;
  Archive _archive;
  mutable std::mutex _mutex;
};

}  // namespace

std::string WriteBundleFile(const BundleContent& files, const BundleSeal& seal) {
  for (const auto& [path, bytes] : files)
    if (bytes.size() > kMaxFileSize) throw DataError(path + " is too large");
  std::string data = Zip(files);
  // Testing the offset alone first keeps the sum from wrapping around. The 28 bytes for nonce and
  // tag count even without a key, so the limit does not depend on encryption.
  if (seal.offset > kMaxBundleSize || seal.offset + data.size() + kNonceSize + kTagSize > kMaxBundleSize)
    throw DataError("the bundle is too large");
  return std::string(seal.offset, '\0') + (seal.key.empty() ? std::move(data) : Encrypt(std::move(data), seal.key));
}

std::unique_ptr<FileSource> ReadBundleFile(std::string bytes, const BundleSeal& seal) {
  if (bytes.size() > kMaxBundleSize) throw DataError("the file is too large");
  // An offset equal to the size gets past this and leaves no data, which is then refused with or
  // without a key.
  if (bytes.size() < seal.offset) throw DataError("the file ends before its data begins");
  bytes.erase(0, seal.offset);
  return std::make_unique<ZipFiles>(seal.key.empty() ? std::move(bytes) : Decrypt(std::move(bytes), seal.key));
}

}  // namespace vostrel

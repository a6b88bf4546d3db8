#pragma once

#include <span>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "engine/assets/texture.h"
#include "engine/base/json.h"
#include "engine/math/vector.h"

namespace vostrel {

class AssetFile;

/// A parsed glTF 2.0 file. The parser checks few indices and no ranges, so everything is read through here, and
/// whatever does not add up throws `DataError`.
class GltfFile {
 public:
  explicit GltfFile(const AssetFile& file);

  const tinygltf::Model& model() const { return _model; }

  template <class T>
  static const T& At(const std::vector<T>& list, int index, const char* kind) {
    if (index < 0 || index >= std::ssize(list))
      throw DataError(std::string("there is no ") + kind + " " + std::to_string(index));
    return list[index];
  }

  /// The numbers of an accessor, `width` for each element; all are finite.
  std::vector<double> Numbers(int accessor, int width) const;
  /// The elements of an accessor of two, three or four numbers each; the rest is `fill`.
  std::vector<Vector4> Vectors(int accessor, float fill = 0) const;
  Bitmap Image(int image) const;

 private:
  std::span<const unsigned char> Bytes(int view) const;
  std::vector<double> Read(int view, std::size_t offset, std::size_t count, int width, int componentType,
                           bool normalized) const;

  tinygltf::Model _model;
  /// One allowance for the whole file: an accessor may have no data behind it, and be used any number of times.
  mutable std::size_t _numbersLeft = 1 << 24;
};

}  // namespace vostrel

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"

namespace vostrel {

class AnimationClip;
class AssetFile;
class Mesh;
class Texture;

/// What a glTF file holds, checked and carried over into the engine's left-handed space, in which x is mirrored.
struct ModelData {
  struct Surface {
    std::string name;
    Color color = Color::kWhite;
    std::shared_ptr<Texture> texture;
    float cutoff = 0.5f;
    std::vector<std::string> keywords;
  };

  /// Indices are into the lists below; a parent of -1 is the model's root.
  struct Node {
    std::string name;
    int parent = -1;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::kOne;
    std::shared_ptr<Mesh> mesh;
    /// One for each part of the mesh.
    std::vector<int> surfaces;
    std::vector<int> bones;
  };

  /// Any thread may call it. Throws `DataError`.
  static ModelData Read(const AssetFile& file);

  std::vector<Surface> surfaces;
  /// Parents before their children. Names are unique among siblings.
  std::vector<Node> nodes;
  std::vector<std::shared_ptr<AnimationClip>> clips;
};

}  // namespace vostrel

/*
 * Reads a glTF 2.0 model, as JSON or in binary form, and hands out its numbers and images with
 * their ranges checked. The constructor first goes over the JSON with the engine's own reader, for
 * version, member kinds and required extensions, and only then lets tinygltf fill `_model`. Later
 * requests look things up there: vectors are built from `Numbers`, which goes through `Read` to
 * `Bytes`, where a view is held against its buffer. Faults found on the way are thrown as
 * `DataError`.
 */
#include "engine/render/gltf_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/assets/asset_loader.h"

namespace vostrel {
namespace {

/// Gives the parser the files of the model's own bundle, and no others.
tinygltf::FsCallbacks SiblingsOf(const AssetFile*& file) {
  // Every file is said to exist, so a missing one shows up only when `ReadSibling` is asked for
  // it. The parameter is a reference because its address goes into `user_data`: the caller's
  // pointer must live as long as the parser uses these callbacks.
  return {.FileExists = [](const std::string&, void*) { return true; },
          .ExpandFilePath = [](const std::string& path, void*) { return path; },
          .ReadWholeFile =
              [](std::vector<unsigned char>* out, std::string*, const std::string& path, void* user) {
                const std::string bytes = (*static_cast<const AssetFile**>(user))->ReadSibling(path);
                out->assign(bytes.begin(), bytes.end());
                return true;
              },
          .user_data = static_cast<void*>(&file)};
}

/// Decoding waits until a material asks. An image inside a buffer comes with an unchecked range, so it is left there.
bool KeepImage(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes, int size,
               void*) {
  // `Image` looks in the same two places: these bytes, or the buffer view.
  if (image->bufferView < 0) image->image.assign(bytes, bytes + size);
  return true;
}

// Copying the bytes avoids a misaligned read, as an offset in the file need not suit `T`. The
// bytes are taken in the machine's own order, so it has to be little-endian like glTF.
template <class T>
double ReadNumber(const unsigned char* bytes, bool normalized) {
  T value;
  std::memcpy(&value, bytes, sizeof value);
  if (!normalized || std::is_floating_point_v<T>) return value;
  // A signed type reaches one step further below zero than above: -128 / 127 is about -1.008 and
  // is raised to -1. An unsigned byte of 255 gives 1.
  return std::max(static_cast<double>(value) / std::numeric_limits<T>::max(), -1.0);
}

// Pairs a component's size in the file with the function that reads it, so that `Read` can work
// without a template.
struct NumberType {
  std::size_t size;
  double (*read)(const unsigned char*, bool);
};

NumberType NumberTypeOf(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
      return {1, ReadNumber<std::int8_t>};
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return {1, ReadNumber<std::uint8_t>};
    case TINYGLTF_COMPONENT_TYPE_SHORT:
      return {2, ReadNumber<std::int16_t>};
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return {2, ReadNumber<std::uint16_t>};
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
      return {4, ReadNumber<std::uint32_t>};
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return {4, ReadNumber<float>};
    default:
      throw DataError("unknown component type " + std::to_string(componentType));
  }
}

/// Takes a chunk's content off the front of a binary file's body. It follows its length and its kind, four bytes each.
std::string_view TakeChunk(std::string_view& body) {
  std::uint32_t length = 0;
  if (body.size() >= 8) std::memcpy(&length, body.data(), sizeof length);
  // The size is tested first, so that subtracting 8 cannot wrap around. A body of 20 bytes has
  // room for a length of 12, while 13 throws.
  if (body.size() < 8 || body.size() - 8 < length) throw DataError("the file is cut short");
  const std::string_view content = body.substr(8, length);
  // What remains starts at the next chunk's header.
  body.remove_prefix(8 + content.size());
  return content;
}

/// The JSON of a binary file is the first chunk after a header of 12 bytes.
std::string_view JsonOf(std::string_view bytes, bool isBinary) {
  if (!isBinary) return bytes;
  // A file shorter than its header gives an empty body here, which `TakeChunk` then reports as cut
  // short, instead of `substr` throwing an error of its own.
  std::string_view body = bytes.substr(std::min<std::size_t>(bytes.size(), 12));
  const std::string_view json = TakeChunk(body);
  // The parser's own check of the second chunk lets it read eight bytes past the file's end.
  if (body.size() >= 8) TakeChunk(body);
  return json;
}

// `Index` has to fit an `int`, while `Whole` may take 64 bits, as byte offsets and lengths do.
enum class Kind { Index, Indices, Whole, Number, Numbers, Text, Flag, Object };

struct Member {
  const char* name;
  Kind kind;
};

// The values read here are thrown away; reading them is the check, since a value of the wrong kind
// fails in the reader.
void CheckMember(const JsonView& value, Kind kind) {
  switch (kind) {
    case Kind::Index:
      if (value.AsInt() < 0) value.Fail("expected an index from 0");
      break;
    case Kind::Indices:
      for (const JsonView& item : value.Items()) CheckMember(item, Kind::Index);
      break;
    case Kind::Whole:
      if (value.AsInt64() < 0) value.Fail("expected a whole number from 0");
      break;
    case Kind::Number:
      value.AsDouble();
      break;
    case Kind::Numbers:
      for (const JsonView& item : value.Items()) item.AsDouble();
      break;
    case Kind::Text:
      value.AsString();
      break;
    case Kind::Flag:
      value.AsBool();
      break;
    case Kind::Object:
      value.Members();
      break;
  }
}

/// Gives the items of a list member; every one is checked to have these members right, where it has them.
std::vector<JsonView> CheckItems(const JsonView& owner, const char* list, std::initializer_list<Member> members) {
  const JsonView value = owner[list];
  // An absent list counts as empty, so optional parts of a model need no test by the caller.
  std::vector<JsonView> items = value ? value.Items() : std::vector<JsonView>();
  for (const JsonView& item : items) {
    for (const auto& [name, kind] : members) {
      if (const JsonView member = item[name]) CheckMember(member, kind);
    }
  }
  return items;
}

/// The parser passes over a member of the wrong kind, and an index below 0, without a word, and the model would come
/// out short of it. So the members that are read here are checked first, and a fault names its place.
void CheckReadMembers(const JsonView& root) {
  if (const JsonView scene = root["scene"]) CheckMember(scene, Kind::Index);
  CheckItems(root, "scenes", {{"nodes", Kind::Indices}});
  CheckItems(root, "nodes",
             {{"name", Kind::Text},
              {"children", Kind::Indices},
              {"mesh", Kind::Index},
              {"skin", Kind::Index},
              {"matrix", Kind::Numbers},
              {"translation", Kind::Numbers},
              {"rotation", Kind::Numbers},
              {"scale", Kind::Numbers}});
  // The items come back so that the lists nested inside them can be checked in turn.
  for (const JsonView& mesh : CheckItems(root, "meshes", {{"name", Kind::Text}})) {
    for (const JsonView& primitive : CheckItems(mesh, "primitives",
                                                {{"attributes", Kind::Object},
                                                 {"indices", Kind::Index},
                                                 {"material", Kind::Index},
                                                 {"mode", Kind::Whole}})) {
      if (const JsonView attributes = primitive["attributes"]) {
        // Attribute names are open-ended, so every member is checked as an accessor index,
        // whatever its name.
        for (const auto& [name, accessor] : attributes.Members()) CheckMember(accessor, Kind::Index);
      }
    }
  }
  for (const JsonView& material : CheckItems(root, "materials",
                                             {{"name", Kind::Text},
                                              {"pbrMetallicRoughness", Kind::Object},
                                              {"alphaMode", Kind::Text},
                                              {"alphaCutoff", Kind::Number},
                                              {"doubleSided", Kind::Flag},
                                              {"extensions", Kind::Object}})) {
    if (const JsonView colour = material["pbrMetallicRoughness"]) {
      if (const JsonView factor = colour["baseColorFactor"]) CheckMember(factor, Kind::Numbers);
      if (const JsonView texture = colour["baseColorTexture"]) CheckMember(texture["index"], Kind::Index);
    }
  }
  CheckItems(root, "textures", {{"sampler", Kind::Index}, {"source", Kind::Index}});
  CheckItems(root, "samplers", {{"wrapS", Kind::Whole}, {"wrapT", Kind::Whole}, {"magFilter", Kind::Whole}});
  CheckItems(root, "images", {{"uri", Kind::Text}, {"bufferView", Kind::Index}});
  CheckItems(root, "skins", {{"joints", Kind::Indices}, {"inverseBindMatrices", Kind::Index}});
  for (const JsonView& animation : CheckItems(root, "animations", {{"name", Kind::Text}})) {
    for (const JsonView& channel : CheckItems(animation, "channels", {{"sampler", Kind::Index}})) {
      if (const JsonView target = channel["target"]) {
        if (const JsonView node = target["node"]) CheckMember(node, Kind::Index);
        if (const JsonView path = target["path"]) CheckMember(path, Kind::Text);
      }
    }
    CheckItems(animation, "samplers", {{"input", Kind::Index}, {"output", Kind::Index}, {"interpolation", Kind::Text}});
  }
  // Only the kinds are checked here. Whether an accessor fits its view, and what a sparse one
  // replaces, is settled when `Numbers` reads it.
  CheckItems(root, "accessors",
             {{"bufferView", Kind::Index},
              {"byteOffset", Kind::Whole},
              {"componentType", Kind::Whole},
              {"count", Kind::Whole},
              {"type", Kind::Text},
              {"normalized", Kind::Flag},
              {"sparse", Kind::Object}});
  // The byte ranges are compared with the real buffer later, in `Bytes`.
  CheckItems(
      root, "bufferViews",
      {{"buffer", Kind::Index}, {"byteOffset", Kind::Whole}, {"byteLength", Kind::Whole}, {"byteStride", Kind::Whole}});
  CheckItems(root, "buffers", {{"uri", Kind::Text}, {"byteLength", Kind::Whole}});
}

/// Earlier versions are laid out otherwise, and the parser would read them as a model with parts missing.
void CheckVersion(std::string_view given) {
  // The dot belongs to the test: "2.0" and "2.1" pass, while "1.0" and a bare "2" are refused.
  if (!given.starts_with("2.")) throw DataError("glTF " + std::string(given) + " is not read, only glTF 2.0");
}

}  // namespace

GltfFile::GltfFile(const AssetFile& file) {
  const bool isBinary = file.bytes.starts_with("glTF");
  // The container's version is the four bytes after the magic word. A file too short to hold it
  // goes on and fails in `JsonOf`.
  if (isBinary && file.bytes.size() >= 8) {
    std::uint32_t container = 0;
    std::memcpy(&container, file.bytes.data() + 4, sizeof container);
    // Container version 2 must skip `CheckVersion`, which would refuse "2" for want of a dot. Any
    // other number is turned down there.
    if (container != 2) CheckVersion(std::to_string(container));
  }
  // Our own reader refuses the endless nesting that would overflow the parser's stack.
  const JsonDocument json(JsonOf(file.bytes, isBinary));
  const JsonView version = json.root()["asset"]["version"];
  CheckVersion(version ? version.AsString() : "without a version");
  CheckReadMembers(json.root());
  const JsonView required = json.root()["extensionsRequired"];
  // Only required extensions stop the load. One that is merely used may be ignored, as the format
  // makes it optional.
  for (const JsonView& extension : required ? required.Items() : std::vector<JsonView>()) {
    if (extension.AsString() != "KHR_materials_unlit")
      throw DataError("it requires the extension " + extension.AsString() + ", which is not read");
  }

  // The callbacks hold this variable's address, so it is declared before the parser and stays
  // until loading is done.
  const AssetFile* source = &file;
  tinygltf::TinyGLTF parser;
  parser.SetFsCallbacks(SiblingsOf(source));
  parser.SetImageLoader(KeepImage, nullptr);
  std::string error;
  std::string warning;
  const auto size = static_cast<unsigned>(file.bytes.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.bytes.data());
  if (!(isBinary ? parser.LoadBinaryFromMemory(&_model, &error, &warning, bytes, size)
                 : parser.LoadASCIIFromString(&_model, &error, &warning, file.bytes.data(), size, ""))) {
    // Only the first line of the parser's report is kept; without a line break, `find` gives
    // `npos` and the whole text is taken.
    throw DataError(error.substr(0, error.find('\n')));
  }
}

// Returns `count * width` numbers, element after element. `width` must match the accessor's type
// exactly, for example 3 for VEC3 or 16 for MAT4.
std::vector<double> GltfFile::Numbers(int accessor, int width) const {
  const tinygltf::Accessor& from = At(_model.accessors, accessor, "accessor");
  const std::string label = "accessor " + std::to_string(accessor);
  if (tinygltf::GetNumComponentsInType(from.type) != width) throw DataError(label + " has the wrong type");
  // The two counts differ in type, and `cmp_greater` compares them by value, without turning a
  // negative one into a huge one.
  if (from.sparse.isSparse && std::cmp_greater(from.sparse.count, from.count))
    throw DataError(label + " replaces more elements than it has");
  // Dividing keeps the test from overflowing, as `count * width` could. With 1000 numbers left and
  // a width of 16, 62 elements pass and 63 are refused. The allowance is shared by all calls on
  // this file, so reading an accessor twice is charged twice.
  if (from.count > _numbersLeft / width) throw DataError("the model is too large");
  _numbersLeft -= from.count * width;
  // An accessor without a buffer view is all zeros, as glTF defines it, and has its values filled
  // in by the sparse part, if there is one.
  std::vector<double> numbers = from.bufferView < 0 ? std::vector<double>(from.count * width)
                                                    : Read(from.bufferView, from.byteOffset, from.count, width,
                                                           from.componentType, from.normalized);
  if (const auto& sparse = from.sparse; sparse.isSparse) {
    const std::vector<double> places = Read(sparse.indices.bufferView, sparse.indices.byteOffset, sparse.count, 1,
                                            sparse.indices.componentType, false);
    const std::vector<double> values = Read(sparse.values.bufferView, sparse.values.byteOffset, sparse.count, width,
                                            from.componentType, from.normalized);
    for (std::size_t index = 0; index < places.size(); ++index) {
      // Written as a negation so that NaN fails too, which can turn up if the places are given as
      // floats.
      if (!(places[index] >= 0 && places[index] < from.count))
        throw DataError(label + " replaces an element that it lacks");
      // With a width of 3, the replacement for element 5 overwrites numbers 15 to 17.
      std::copy_n(&values[index * width], width, &numbers[static_cast<std::size_t>(places[index]) * width]);
    }
  }
  // Floats in the file may be infinite or NaN. They are stopped here, before they can spread
  // through later arithmetic.
  if (!std::ranges::all_of(numbers, [](double number) { return std::isfinite(number); })) {
    throw DataError(label + " holds a number that is not finite");
  }
  return numbers;
}

std::vector<Vector4> GltfFile::Vectors(int accessor, float fill) const {
  // Clamping turns a scalar's 1 into 2 and the 16 of MAT4 into 4, so `Numbers` finds a mismatch
  // and throws. An unknown type, whose count is negative, ends the same way instead of reaching
  // the division below.
  const int width = std::clamp(tinygltf::GetNumComponentsInType(At(_model.accessors, accessor, "accessor").type), 2, 4);
  const std::vector<double> numbers = Numbers(accessor, width);
  // Components that the accessor lacks keep `fill`: a VEC3 of (0.2, 0.4, 0.6) read with a fill of
  // 1 becomes (0.2, 0.4, 0.6, 1).
  std::vector<Vector4> vectors(numbers.size() / width, {fill, fill, fill, fill});
  for (std::size_t index = 0; index < numbers.size(); ++index) {
    // With a width of 3, number 7 is component 1 of vector 2.
    vectors[index / width][static_cast<int>(index % width)] = static_cast<float>(numbers[index]);
  }
  return vectors;
}

// Decodes anew on each call, and only PNG data. The bytes are viewed in place inside `_model`, not
// copied first.
Bitmap GltfFile::Image(int image) const {
  const tinygltf::Image& from = At(_model.images, image, "image");
  const std::span<const unsigned char> bytes = from.bufferView < 0 ? from.image : Bytes(from.bufferView);
  return DecodePng({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::span<const unsigned char> GltfFile::Bytes(int view) const {
  const tinygltf::BufferView& part = At(_model.bufferViews, view, "buffer view");
  const std::span<const unsigned char> whole = At(_model.buffers, part.buffer, "buffer").data;
  // Subtracting after the first test avoids a sum that could wrap around. In a buffer of 100
  // bytes, a view at 90 may have 10 bytes, and 20 are refused.
  if (part.byteOffset > whole.size() || part.byteLength > whole.size() - part.byteOffset) {
    throw DataError("buffer view " + std::to_string(view) + " reaches past its buffer");
  }
  // The span points into `_model`, so it must not outlive this object.
  return whole.subspan(part.byteOffset, part.byteLength);
}

// Turns `count` elements of `width` components each into doubles, whatever their type in the file.
// `offset` is counted from the start of the view, not of the buffer.
std::vector<double> GltfFile::Read(int view, std::size_t offset, std::size_t count, int width, int componentType,
                                   bool normalized) const {
  const std::span<const unsigned char> bytes = Bytes(view);
  const NumberType type = NumberTypeOf(componentType);
  const std::size_t elementSize = type.size * width;
  // A stride of 0 means tightly packed, so the element's own size takes over. The view can be
  // indexed directly because `Bytes` has already looked it up.
  const std::size_t stride = std::max(_model.bufferViews[view].byteStride, elementSize);
  // An offset beyond the view leaves no room, rather than a difference that wraps around.
  const std::size_t room = bytes.size() - std::min(offset, bytes.size());
  // The last element needs only its own size, not a full stride. For 12 byte elements with a
  // stride of 12 and 36 bytes of room, (36 - 12) / 12 = 2, so 3 elements fit and 4 throw. No
  // elements need no room.
  if (count > 0 && (room < elementSize || (room - elementSize) / stride < count - 1)) {
    throw DataError("an accessor reaches past buffer view " + std::to_string(view));
  }
  // Allocated after the check, so that a false count cannot ask for more memory than the view's
  // bytes account for.
  std::vector<double> numbers(count * width);
  for (std::size_t index = 0; index < numbers.size(); ++index) {
    // For three floats per element and a stride of 16, number 7 is component 1 of element 2, at 2
    // * 16 + 1 * 4 = 36 bytes past `offset`.
    numbers[index] = type.read(&bytes[offset + index / width * stride + index % width * type.size], normalized);
  }
  return numbers;
}

}  // namespace vostrel

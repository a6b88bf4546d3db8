/*
 * Works out which other bundles each bundle needs, directly or through others, by following the
 * references in JSON files. DeriveDependencies has a ReferenceChecker build one Index for each
 * bundle and one for the built-in resources, gathers the bundles that each names, and then extends
 * those sets along the chain. A reference that leads nowhere ends the work with a PackError. The
 * indexes only borrow the file maps, which must outlive them.
 */
#include "pack/dependencies.h"

#include <algorithm>

#include "engine/assets/asset_reference.h"
#include "engine/assets/builtin.h"
#include "engine/base/format.h"
#include "engine/base/string_map.h"
#include "pack/package.h"

namespace vostrel {
namespace {

/// What references can reach in one bundle, or among the built-in resources.
class Index {
 public:
  Index(std::string folder, const BundleContent& files, bool isBuiltin)
      : folder(std::move(folder)), files(files), isBuiltin(isBuiltin) {
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : files) paths.push_back(path);
    for (const std::string& path : paths) {
      const auto asset = AssetPathOf(path, paths);
      if (!asset) continue;
      // Built-in resources go by their whole asset path, those of a bundle by file name alone, so
      // two files in different folders of one bundle can clash.
      const auto [earlier, isNew] = _fileOf.emplace(isBuiltin ? *asset : FileNameOf(*asset), path);
      // The parameter `folder` has been moved from by now, hence the member.
      if (!isNew) throw PackError(this->folder + path, "has the same name as " + earlier->second);
    }
  }

  bool Holds(const AssetReference& reference) const {
    const std::string* file = FindOrNull(_fileOf, reference.name);
    if (!file) return isBuiltin && Builtin::IsEmbedded(reference.name);
    // Without a part the reference means the whole file, which was found above.
    if (reference.part.empty()) return true;
    if (file->ends_with(".png")) return reference.part == "sprite";
    // Only its own loader knows the parts of any other kind of file.
    return !file->ends_with(".json") || SpritesOf(*file).contains(reference.part);
  }

  const std::string folder;
  const BundleContent& files;
  const bool isBuiltin;

 private:
  const std::set<std::string>& SpritesOf(const std::string& file) const {
    // Each atlas is parsed at the first question about it; one without "sprites" keeps an empty
    // set.
    const auto [entry, isNew] = _sprites.try_emplace(file);
    if (isNew) {
      const JsonDocument atlas(files.at(file));
      if (const JsonView sprites = atlas.root()["sprites"])
        for (const JsonView& sprite : sprites.Items()) entry->second.insert(sprite["name"].AsString());
    }
    return entry->second;
  }

  StringMap<std::string> _fileOf;
  mutable StringMap<std::set<std::string>> _sprites;
};

class ReferenceChecker {
 public:
  ReferenceChecker(const BundlesByName& bundles, const BundleContent& builtins)
      : _builtins("builtin/", builtins, true) {
    for (const auto& [name, files] : bundles) _bundles.try_emplace(name, "bundles/" + name + ".bundle/", files, false);
  }

  // The result can be dropped: Follow rejects a built-in resource that names a bundle.
  void CheckBuiltins() const { Check(_builtins); }
  /// Returns the bundles that it names.
  std::set<std::string> CheckBundle(const std::string& name) const { return Check(_bundles.at(name)); }

 private:
  std::set<std::string> Check(const Index& home) const {
    std::set<std::string> named;
    for (const auto& [path, bytes] : home.files) {
      // The settings are among the built-in resources, and a parser's complaint could quote their keys.
      if (!path.ends_with(".json") || (home.isBuiltin && bytes.find("\"ref\"") == bytes.npos)) continue;
      try {
        const JsonDocument document(bytes);
        for (const JsonView& json : FindReferences(document.root())) named.insert(Follow(json, home));
      } catch (const DataError& error) {
        throw PackError(home.folder + path, error.what());
      }
    }
    // References to the own bundle or to built-in resources all come back as the empty text, which
    // is no dependency.
    named.erase("");
    return named;
  }

  /// The bundle that the reference names, or the empty text.
  std::string Follow(const JsonView& json, const Index& home) const {
    const AssetReference reference = AssetReference::Read(json);
    const Index* target = reference.builtin ? &_builtins : &home;
    if (!reference.bundle.empty()) {
      if (home.isBuiltin) json.Fail("a built-in resource cannot refer to a bundle");
      // An unknown bundle gives null and then fails below with the same message as a missing
      // asset.
      target = FindOrNull(_bundles, reference.bundle);
    }
    if (!target || !target->Holds(reference)) json.Fail(Format("there is no \"{0}\"", json["ref"].AsString()));
    return reference.bundle;
  }

  Index _builtins;
  StringMap<Index> _bundles;
};

void AddReachable(const std::string& from, const Dependencies& direct, std::set<std::string>& reached) {
  // Going on only from newly inserted names ends the recursion on cycles. `at` finds each name,
  // since Follow has refused unknown bundles.
  for (const std::string& next : direct.at(from))
    if (reached.insert(next).second) AddReachable(next, direct, reached);
}

}  // namespace

Dependencies DeriveDependencies(const BundlesByName& bundles, const BundleContent& builtins) {
  const ReferenceChecker checker(bundles, builtins);
  checker.CheckBuiltins();
  Dependencies direct;
  for (const auto& [name, files] : bundles) direct[name] = checker.CheckBundle(name);

  Dependencies all;
  for (const auto& [name, files] : bundles) {
    AddReachable(name, direct, all[name]);
    // A cycle leads back to the start: with a naming b and b naming a, the set of a is first {a,
    // b} and then {b}.
    all[name].erase(name);
  }
  return all;
}

}  // namespace vostrel

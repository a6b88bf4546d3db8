/*
 * Loads the assets of a package through the client's loaders and turns the error lines they log
 * into messages that name the source file and, where possible, the object, component and field.
 * CheckAssets writes the built-in files to a temporary folder, redirects the log to CaughtLines
 * and opens the bundles before it loads anything. AssetChecker::Check then empties the shared line
 * list, runs one load and stores what was logged as faults. Report comes last, since it needs the
 * full set of faulty assets to drop errors that merely follow from another's.
 */
#include "pack/asset_check.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "engine/assets/asset_reference.h"
#include "engine/assets/builtin.h"
#include "engine/assets/bundle.h"
#include "engine/base/engine_log.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/base/json.h"
#include "engine/base/scope_exit.h"
#include "pack/bundles.h"
#include "res/formats/update_list.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;

class MemoryFiles final : public FileSource {
 public:
  explicit MemoryFiles(BundleContent files) : _files(std::move(files)) {}

  std::vector<std::string> List() const override {
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : _files) paths.push_back(path);
    return paths;
  }
  std::string Read(const std::string& path) const override {
    const auto file = _files.find(path);
    if (file == _files.end()) throw DataError(path + " cannot be read");
    return file->second;
  }

 private:
  BundleContent _files;
};

/// The error lines of loading, which says what it refuses there and nowhere else.
struct CaughtLines {
  std::vector<std::string> lines;

  // A static function has no object to write to, so it finds its list through the shared Immortal
  // instance. While it is installed as the handler, other kinds of line are dropped.
  static void Catch(LogKind kind, std::string_view line) {
    if (kind == LogKind::Error || kind == LogKind::Exception) Immortal<CaughtLines>().lines.emplace_back(line);
  }
};

/// The built-in resources of the package, as files, for as long as it lasts.
class BuiltinFolder {
 public:
  explicit BuiltinFolder(const Package& package) {
    _folder = (fs::temp_directory_path() / "vostrel-pack.XXXXXX").string();
    // mkdtemp replaces the six X in place and creates the folder, so _folder holds the real path
    // from here on.
    if (!mkdtemp(_folder.data())) throw PackError(_folder, std::strerror(errno));
    for (const auto& [name, bytes] : package.files) {
      if (name.starts_with(Package::kBuiltinFolder))
        WriteFile(_folder + "/" + name.substr(Package::kBuiltinFolder.size()), bytes);
    }
    Builtin::SetFolder(_folder);
  }
  BuiltinFolder(const BuiltinFolder&) = delete;
  BuiltinFolder& operator=(const BuiltinFolder&) = delete;
  ~BuiltinFolder() {
    Builtin::SetFolder("");
    // With an error code remove_all reports a failure there instead of throwing it out of a
    // destructor.
    std::error_code ignored;
    fs::remove_all(_folder, ignored);
  }

 private:
  std::string _folder;
};

/// The file of the source tree that `file` of a packed bundle comes from: itself, or the atlas folder that made it.
fs::path SourceOf(const fs::path& bundleFolder, const std::string& file) {
  fs::path path = bundleFolder / file;
  if (fs::exists(path)) return path;
  // Cuts at the first dot, so Digits.color.png and Digits.alpha.png both lead to Digits.atlas.
  const std::string name(FileNameOf(file));
  return path.parent_path() / (name.substr(0, name.find('.')) + ".atlas");
}

std::string TextIn(const JsonView& json, std::string_view key, std::string_view otherwise) {
  if (!json.IsObject()) return std::string(otherwise);
  const JsonView text = json[key];
  return text && text.IsString() ? text.AsString() : std::string(otherwise);
}

/// "children[1].components[0].color" with the objects' names: "Dialog/Close, component Image, field color".
std::string NamePlace(const JsonView& root, std::string_view assetName, std::string_view path) {
  const std::string type = TextIn(root, "type", "");
  // Such an asset is not a tree of objects, so its path can only be told as a field.
  if (!type.empty() && type != "Scene") return Format("field {0}", path);
  std::string objects = TextIn(root, "name", assetName);
  std::string component;
  JsonView at = root;
  std::string_view rest = path;
  // Cuts the next step off rest. The search starts at 1 to pass over a leading dot or bracket:
  // children[1].color yields children, then [1], then color. At the last step end is npos, and min
  // keeps remove_prefix within the view.
  const auto take = [&]() -> std::string_view {
    const size_t end = rest.find_first_of(".[", 1);
    std::string_view step = rest.substr(0, end);
    rest.remove_prefix(std::min(end, rest.size()));
    if (step.starts_with('.')) step.remove_prefix(1);
    return step;
  };
  const auto takeIndex = [&](std::string_view list) -> std::optional<JsonView> {
    if (!rest.starts_with('[')) return std::nullopt;
    // For index 1, take returns [1] and substr leaves 1], where strtoul stops at the bracket.
    const size_t index = std::strtoul(std::string(take().substr(1)).c_str(), nullptr, 10);
    const JsonView items = at[list];
    if (!items.IsArray() || index >= items.Items().size()) return std::nullopt;
    return items.Items()[index];
  };
  try {
    // In a scene the path can start with an entry of objects, whose name then replaces the scene's
    // at the head of the object path.
    if (rest.starts_with("objects[")) {
      take();
      const std::optional<JsonView> object = takeIndex("objects");
      if (!object) return std::string(path);
      at = *object;
      objects = TextIn(at, "name", "");
    }
    while (component.empty() && !rest.empty()) {
      const std::string_view saved = rest;
      const std::string_view step = take();
      if (step != "children" && step != "components") {
        // A step other than children or components belongs to a field, so it is put back for the
        // field part of the text.
        rest = saved;
        break;
      }
      const std::optional<JsonView> next = takeIndex(step);
      if (!next) return std::string(path);
      at = *next;
      const std::string text = TextIn(at, step == "children" ? "name" : "type", "?");
      if (step == "children") {
        objects.append("/").append(text);
      } else {
        component = text;
      }
    }
  } catch (const DataError&) {
    // JSON of an unexpected shape must not hide the error being described, so the raw path stands
    // in.
    return std::string(path);
  }
  if (rest.starts_with('.')) rest.remove_prefix(1);
  std::string place = Format("object \"{0}\"", objects);
  if (!component.empty()) place.append(", component ").append(component);
  if (!rest.empty()) place.append(", field ").append(rest);
  return place;
}

class AssetChecker {
 public:
  /// Loads one asset, and keeps each line that loading it wrote, told by the place in `json` where it can.
  template <class Load>
  void Check(const fs::path& file, std::string describe, std::string_view assetName, const std::string& json,
             Load load) {
    auto& caught = Immortal<CaughtLines>().lines;
    // Lines left from the asset before would otherwise be blamed on this one.
    caught.clear();
    load();
    for (const std::string& line : caught)
      _faults.push_back({describe, line, Locate(file, describe, assetName, json, line)});
  }

  /// A fault of an asset that others refer to is reported once, at the asset itself.
  void Report(ContentReport& report) const {
    std::set<std::string> faulty;
    for (const Fault& fault : _faults) faulty.insert(fault.asset + ": ");
    for (const Fault& fault : _faults) {
      std::string_view own = fault.line;
      // The asset's own prefix must go first, or each line that starts with it would match itself
      // in the set. If the remainder still names a faulty asset, the fault came through a
      // reference and is left out.
      if (own.starts_with(fault.asset + ": ")) own.remove_prefix(fault.asset.size() + 2);
      if (std::ranges::none_of(faulty, [&](const std::string& other) { return own.find(other) != own.npos; }))
        report.errors.push_back(fault.message);
    }
  }

 private:
  struct Fault {
    std::string asset;
    std::string line;
    std::string message;
  };

  static std::string Locate(const fs::path& file, std::string_view describe, std::string_view assetName,
                            const std::string& json, std::string_view line) {
    // Takes apart a line such as "Bundle ui, asset Close: components[0].color: bad value". After
    // the prefix, the text up to the next colon is the path and the rest is the reason. Without
    // the prefix, a second colon or JSON text, or with a space in the path, the line keeps its own
    // words behind the file name.
    const std::string prefix = std::string(describe) + ": ";
    if (!line.starts_with(prefix)) return Format("{0}: {1}", file.string(), line);
    line.remove_prefix(prefix.size());
    const size_t end = line.find(": ");
    const std::string_view path = line.substr(0, end);
    if (end == line.npos || json.empty() || path.find(' ') != path.npos) return Format("{0}: {1}", file.string(), line);
    try {
      const JsonDocument document(json);
      return Format("{0}: {1}: {2}", file.string(), NamePlace(document.root(), assetName, path), line.substr(end + 2));
    } catch (const DataError&) {
      return Format("{0}: {1}", file.string(), line);
    }
  }

  std::vector<Fault> _faults;
};

std::set<std::string> SourceBundles(const fs::path& folder) {
  std::set<std::string> names;
  for (const TreeFile& file : ListTree(folder)) {
    const size_t at = file.relative.find(".bundle/");
    if (at != std::string::npos) names.insert(file.relative.substr(0, at));
  }
  return names;
}

}  // namespace

void CheckAssets(const std::string& source, const Package& package, ContentReport& report) {
  // TakeBundles gets a copy, since the built-in files are still read from the package below.
  Package unpacked = package;
  const BundlesByName bundles = TakeBundles(unpacked);
  const BuiltinFolder builtins(package);
  const EngineLog::Handler former = EngineLog::SetHandler(&CaughtLines::Catch);
  // Puts the former handler back on an exception too. Declared after builtins, it runs before the
  // temporary folder is removed.
  const ScopeExit restore([&] { EngineLog::SetHandler(former); });

  // Keeps the bundles alive until the function returns. Each MemoryFiles gets a copy of the files,
  // because the JSON text is read from the map again below.
  std::vector<std::shared_ptr<Bundle>> open;
  for (const auto& [name, files] : bundles)
    open.push_back(std::make_shared<Bundle>(name, std::make_unique<MemoryFiles>(files)));

  AssetChecker checker;
  const fs::path bundleFolder = fs::path(source) / "bundles";
  for (const std::string& name : SourceBundles(bundleFolder)) {
    const BundleContent& files = bundles.at(name);
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : files) paths.push_back(path);
    // The search cannot come up empty: the call to at above throws for an unknown name, and open
    // was filled from the same map.
    const std::shared_ptr<Bundle>& bundle = *std::ranges::find(open, name, &Bundle::name);
    for (const std::string& path : paths) {
      const std::optional<std::string_view> asset = AssetPathOf(path, paths);
      if (!asset) continue;
      const std::string assetName(FileNameOf(*asset));
      // The description must match the words the loader puts before its errors, or Locate cannot
      // find the path in them. Only JSON files pass their text, as the place is looked up in it.
      checker.Check(SourceOf(bundleFolder / (name + ".bundle"), path), Format("Bundle {0}, asset {1}", name, assetName),
                    assetName, path.ends_with(".json") ? files.at(path) : "", [&] { bundle->LoadAsset(assetName); });
    }
  }

  for (const TreeFile& file : ListTree(fs::path(source) / "builtin")) {
    const std::string key = file.key();
    // The settings and the version file have readers of their own.
    if (key == Package::kSettingsPath || key == WithoutExtension(kVersionFileName)) continue;
    checker.Check(file.path, Format("Built-in asset {0}", key), FileNameOf(key),
                  file.relative.ends_with(".json") ? file.Read() : "", [&] { Builtin::LoadAsset(key); });
  }
  checker.Report(report);
}

}  // namespace vostrel

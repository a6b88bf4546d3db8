/*
 * Reads whole files or built-in resources synchronously through pooled operations. `Read`
 * relocates the names, picks the operation class by where the file was located, and runs it before
 * returning. The content then waits in the operation until `GetBytes` or `GetText` takes it and
 * releases the operation, so each result can be taken once.
 */
#include "res/load/text_operation.h"

#include "core/log/log.h"
#include "engine/assets/builtin.h"
#include "engine/base/files.h"
#include "engine/base/utf8.h"
#include "res/formats/data_file_name.h"
#include "res/load/res_deps_locater.h"
#include "res/load/res_mgr.h"

namespace vostrel {
namespace {

template <class Operation>
void LogUnreadable(std::string_view reason, std::string_view path) {
  Log::Err<Operation>("Message:{0},StackTrace : {1} ", reason, "");
  Log::Err<Operation>("Couldn't Read the path:{0}", path);
}

/// Reads the cache folder's copy.
class TextOperationByte final : public TextOperation {
  bool Execute() override {
    const std::string path = GetTextPath();
    if (!Accept(ReadFile(path, Links::Refuse)))
      LogUnreadable<TextOperationByte>("the file is gone or unreadable", path);
    // True even after a failure, which is logged above; false would make `ExecuteLoadOp` add a
    // warning. The caller sees the failure as an empty optional.
    return true;
  }
};

/// Reads the package's copy.
class WByteOperation final : public TextOperation {
  bool Execute() override {
    const std::string path = GetTextPath();
    if (Accept(ReadFile(path))) return true;
    // Callers probe for scripts and optional settings, so a file that is merely absent is theirs to report.
    if (!path.empty() && !FileExists(path)) return true;
    // Reached when the file exists but cannot be read, and when the path is empty because it
    // leaves the resource tree.
    Log::Err<WByteOperation>("Cannot read {0} from the package", RunTimeFullPath());
    return false;
  }
};

/// Reads a built-in resource.
class ResourcesTextOperationByte final : public TextOperation {
  std::string GetTextPath() const override {
    std::string name = RunTimeAstName();
    // Only the last dot counts: for "a.b.json" the suffix is ".json".
    if (const size_t dot = name.rfind('.'); dot != std::string::npos) name = WithoutSuffix(name, name.substr(dot));
    return DataFileKey(RunTimeAstPath(), name);
  }

  bool Execute() override {
    const std::string path = GetTextPath();
    // This path is not resolved by `ResDepsLocater`, so its check against leaving the tree is made
    // here, before the lookup.
    if (!StaysInsideFolder(path) || !Accept(Builtin::ReadBytes(path))) {
      LogUnreadable<ResourcesTextOperationByte>("there is no such built-in resource", path);
    }
    return true;
  }
};

template <class Fallback>
TextOperation& Read(std::string_view astPath, std::string_view astName, bool isDecrpty) {
  // Filled in before there is an operation, because the relocated path decides which class to take
  // from the pool.
  ResLoadParam param;
  param.Init(astPath, astName, true);
  param.isDecrpty = isDecrpty;
  TextOperation& op = ResDepsLocater::IsDynamicAsset(param.runTimeFullPath())
                          ? static_cast<TextOperation&>(*ObjPool::Get<TextOperationByte>())
                          : *ObjPool::Get<Fallback>();
  // Overwrites the whole request, so nothing of the pooled operation's previous one remains.
  op.resLoadParam() = std::move(param);
  ResMgr::ExecuteLoadOp(op);
  return op;
}

}  // namespace

std::optional<std::string> TextOperation::GetBytes() {
  // Taken out before `Release`, after which the pool may lend the operation to another load.
  std::optional<std::string> bytes = std::move(_content);
  Release();
  return bytes;
}

std::optional<std::string> TextOperation::GetText() {
  const std::optional<std::string> bytes = GetBytes();
  if (!bytes) return std::nullopt;
  return EncodeUtf8(DecodeUtf8(*bytes));
}

std::string TextOperation::GetTextPath() const { return ResDepsLocater::GetTextAssetsPath(RunTimeFullPath()); }

void TextOperation::OnReuse() {
  _content.reset();
  LoadOperation::OnReuse();
}

bool TextOperation::Accept(std::optional<std::string> bytes) {
  _content = std::move(bytes);
  // An empty string is still a result; only a missing value counts as failure.
  if (_content) DecryptData(*_content);
  return _content.has_value();
}

TextOperation& ResMgr::LoadTextBytes(std::string_view astPath, std::string_view astName, bool isDecrpty) {
  return Read<WByteOperation>(astPath, astName, isDecrpty);
}

TextOperation& ResMgr::LoadResourcesTextBytes(std::string_view astPath, std::string_view astName, bool isDecrpty) {
  return Read<ResourcesTextOperationByte>(astPath, astName, isDecrpty);
}

}  // namespace vostrel

/*
 * Puts a pooled part model on a node of its wearer and controls its dissolve and shadow. Init
 * comes first and subscribes to the wearer's model switch; Load then fetches the model and hangs
 * it up. Each later switch repeats the hanging and the binding of bones on the new model. OnReuse
 * undoes this before the object goes back to its pool.
 */
#include "world/actor/actor_appearance.h"

#include "config/tables/model_tables.h"
#include "core/log/log.h"
#include "core/scene/layer_utility.h"
#include "engine/math/scalar.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "res/pools/assets_pool.h"
#include "res/render/shader_mgr.h"
#include "world/actor/actor_entity.h"

namespace vostrel {
namespace {

const ComponentRegistration<SkinMeshData> kRegistration{"SkinMeshData"};

// At or below this the effect counts as off: 0.005 disables the keyword and sends 0 to the shader.
constexpr float kLeastDissolve = 0.01f;

}  // namespace

std::shared_ptr<const AppearanceCfg> FindAppearanceCfg(int id) {
  auto cfg = AppearanceCfgMgr::TryGetById(id);
  if (!cfg) Log::Err("Appearance cfg not found, id = {0}", id);
  return cfg;
}

void SetGroundShadow(const Renderer& renderer, float groundHeight, Color color) {
  renderer.sharedMaterial()->SetFloat(ShaderMgr::ID_SHADOWGOUND, groundHeight);
  renderer.sharedMaterial()->SetColor(ShaderMgr::ID_SHADOWCOLOR, color);
}

void SkinMeshData::Fields(FieldList& fields) {
  fields("rootBone", _rootBone);
  fields("bones", _bones);
}

void ActorAppearance::Init(ActorEntity& parent, std::shared_ptr<const AppearanceCfg> cfg) {
  _parent = &parent;
  _cfg = std::move(cfg);
  parent.onSwitchModel().Add({this, &ActorAppearance::_InitAppearanceGo});
}

// This and the other readers of the config are valid only between Init and OnReuse.
int ActorAppearance::id() const { return _cfg->id; }

int ActorAppearance::posType() const { return _cfg->posType; }

std::shared_ptr<const ModelCfg> ActorAppearance::FindModelCfg() const {
  auto model = ModelCfgMgr::TryGetById(_cfg->modelId);
  if (!model) Log::Err("Model cfg not found, id = {0}", _cfg->modelId);
  return model;
}

// True at once for a part that is already loaded. A failure happens before anything is stored, so
// Load can be tried again.
bool ActorAppearance::Load() {
  if (_go) return true;
  const std::shared_ptr<const ModelCfg> model = FindModelCfg();
  if (!model || !_parent->sceneObject()) return false;
  GObject* go = AssetsPool::GetObject(model->assetPath, model->assetName);
  if (!go) return false;

  _go = go;
  go->RestoreLook();
  go->object()->SetName(model->assetName);
  LayerUtility::SetLayer(go->object(), _parent->sceneObject()->layer(), true);
  _InitAppearanceGo();
  // Activated after the hanging and the binding, so whatever reacts to the activation finds the
  // part in its place.
  go->SetActive(true);
  return true;
}

void ActorAppearance::_InitAppearanceGo() {
  // The wearer may switch models before this part is loaded; Load then does the hanging later.
  if (!_go) return;
  const AppearanceCfg& cfg = *_cfg;
  Transform* node = _parent->Find(cfg.hangPoint);
  if (!node) Log::Err("外观所绑定的挂点在根模型中不存在，appearanceId = {0} boneName = {1}", cfg.id, cfg.hangPoint);
  // A missing hang point is logged and the part goes to the wearer's root, so it is still worn.
  _go->SetParent(node ? node : _parent->transform(), false);
  // Applied after the parent is set, as the position is relative to it. A list without exactly
  // three numbers is ignored.
  if (cfg.pos.size() == 3) _go->trans()->SetLocalPosition({cfg.pos[0], cfg.pos[1], cfg.pos[2]});
  if (cfg.rotation.size() == 3) _go->trans()->SetEulerAngles({cfg.rotation[0], cfg.rotation[1], cfg.rotation[2]});
  _BindBones();
}

// Does nothing for a part without SkinMeshData or a skinned renderer. The bones are found by name
// on the wearer, so they have to be looked up again whenever its model changes.
void ActorAppearance::_BindBones() {
  const auto* skin = _go->object()->GetComponent<SkinMeshData>();
  auto* renderer = skin ? _go->object()->GetComponentInChildren<SkinnedMeshRenderer>(Inactive::Include) : nullptr;
  if (!renderer) return;
  std::vector<Weak<Transform>> bones;
  // A name that is not found still takes up an entry, which keeps the order: with the second of
  // three names missing, the third bone stays at index 2.
  for (const std::string& name : skin->bones()) bones.emplace_back(_parent->Find(name));
  renderer->SetRootBone(_parent->Find(skin->rootBone()));
  renderer->SetBones(std::move(bones));
}

Renderer* ActorAppearance::_FirstRenderer() const {
  return _go ? _go->object()->GetComponentInChildren<Renderer>(Inactive::Include) : nullptr;
}

void ActorAppearance::SetDissolveValue(float value) {
  value = Clamp(value, 0.0f, 1.0f);
  // The renderer is searched for only when the clamped value differs from the last one. Without a
  // renderer the value is not remembered, so the same call takes effect once the part is loaded.
  Renderer* renderer = value != _dissolveVal ? _FirstRenderer() : nullptr;
  if (!renderer) return;
  _dissolveVal = value;
  Material& material = *renderer->material();
  if (value > kLeastDissolve) {
    material.EnableKeyword(ShaderKeys::DISSOLVE_ON);
    material.SetFloat(ShaderMgr::DISSOLVE_VALUE, value);
  } else {
    material.DisableKeyword(ShaderKeys::DISSOLVE_ON);
    material.SetFloat(ShaderMgr::DISSOLVE_VALUE, 0);
  }
}

void ActorAppearance::SetShadow(float groundHeight, Color color) {
  if (const Renderer* renderer = _FirstRenderer()) SetGroundShadow(*renderer, groundHeight, color);
}

void ActorAppearance::OnReuse() {
  // Needs the wearer, and the same object and method pair as in Init, so it comes before _parent
  // is cleared.
  _parent->onSwitchModel().Remove({this, &ActorAppearance::_InitAppearanceGo});
  // While the model is still held, so that it goes back to the pool without a dissolve.
  SetDissolveValue(0);
  if (_go) _go->Recycle();
  _dissolveVal = 0;
  _parent = nullptr;
  _cfg = nullptr;
}

}  // namespace vostrel

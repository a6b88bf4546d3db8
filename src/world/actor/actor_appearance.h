#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/pools/obj_pool.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace vostrel {

class ActorEntity;
class GObject;
class Renderer;
struct AppearanceCfg;
struct ModelCfg;

/// Null after an error line.
std::shared_ptr<const AppearanceCfg> FindAppearanceCfg(int id);

/// Gives the material that the renderer draws with, which other instances of its model may share, a ground shadow.
void SetGroundShadow(const Renderer& renderer, float groundHeight, Color color);

/// On a skinned appearance: the nodes of its wearer that are to be its bones, in the mesh's bone order.
class SkinMeshData : public Component {
 public:
  const std::string& rootBone() const { return _rootBone; }
  const std::vector<std::string>& bones() const { return _bones; }

  void Fields(FieldList& fields) override;

 private:
  std::string _rootBone;
  std::vector<std::string> _bones;
};

/// A part that a model wears, such as a weapon or a coat: a pooled model of its own on one of the wearer's nodes.
class ActorAppearance final : public IReusableObj, public Tracked {
 public:
  void Init(ActorEntity& parent, std::shared_ptr<const AppearanceCfg> cfg);
  /// Puts the part on the wearer's model, which must have arrived.
  bool Load();
  /// Null after an error line.
  std::shared_ptr<const ModelCfg> FindModelCfg() const;

  int id() const;
  int posType() const;
  /// Null until it is loaded.
  GObject* go() const { return _go.get(); }

  /// From 0, whole, to 1, gone. It touches this instance alone.
  void SetDissolveValue(float value);
  /// Goes to the material that it draws with, which other instances of its model may share.
  void SetShadow(float groundHeight, Color color);

  void OnReuse() override;

 private:
  void _InitAppearanceGo();
  void _BindBones();
  Renderer* _FirstRenderer() const;

  float _dissolveVal = 0;
  /// The wearer hands its appearances back before it goes itself.
  ActorEntity* _parent = nullptr;
  std::shared_ptr<const AppearanceCfg> _cfg;
  Weak<GObject> _go;
};

}  // namespace vostrel

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "engine/render/animation_clip.h"
#include "engine/render/stepped_component.h"

namespace vostrel {

struct AnimatorState {
  std::string name;
  /// Without one, the state moves nothing and lasts a second.
  std::shared_ptr<AnimationClip> clip;
  float speed = 1;

  void Fields(FieldList& fields);
};

struct AnimatorLayer {
  std::string name = "Base";
  std::vector<AnimatorState> states;
  /// When empty, layer 0 begins in its first state and any other layer in none.
  std::string defaultState;

  void Fields(FieldList& fields);
};

/// Plays one named state on each of its layers; a later layer overrides what it animates. A state stays current until
/// another is played, and then what it moved goes back to rest. Being disabled or deactivated sends every layer back
/// to its default state.
class Animator : public SteppedComponent {
 public:
  /// For an animator that has not run yet.
  void SetLayers(std::vector<AnimatorLayer> layers) {
    _layers = std::move(layers);
    _playbacks.clear();
  }

  int layerCount() const { return static_cast<int>(_layers.size()); }
  /// Empty for a layer that it does not have.
  std::string_view LayerName(int layer) const;

  /// Here and below a state goes by "State" or by "Layer.State".
  bool HasState(int layer, std::string_view state) const { return FindState(layer, state) >= 0; }
  bool IsCurrentState(int layer, std::string_view state) const;
  /// How many times the layer's current state has played: 0.5 is halfway, and it grows past 1.
  float NormalizedTime(int layer) const;

  /// False, with no change, for an unknown state or an inactive object.
  bool Play(std::string_view state, int layer = 0, float normalizedTime = 0);

  float speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }

  void Fields(FieldList& fields) override;

 protected:
  void OnFieldsFilled() override;
  void OnDisable() override;
  void Step(float seconds) override;

 private:
  struct Playback {
    int state = -1;
    int posedState = -1;
    double normalizedTime = 0;
    /// Those of the current state, kept here so that a step reads nothing of the layers.
    const AnimationClip* clip = nullptr;
    float length = 1;
    float rate = 0;
    std::vector<ClipBinding> bindings;
  };

  int FindState(int layer, std::string_view state) const;
  int DefaultState(int layer) const;
  void PreparePlaybacks();
  void SetState(int layer, int state);

  std::vector<AnimatorLayer> _layers;
  float _speed = 1;
  /// Inside the animator for the usual one or two layers, which saves a step a look elsewhere in memory.
  boost::container::small_vector<Playback, 2> _playbacks;
};

}  // namespace vostrel

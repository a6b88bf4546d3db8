#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/animation_clip.h"
#include "engine/render/stepped_component.h"

namespace vostrel {

/// Plays one of a list of clips by its name, with no layers or states. A clip that does not loop leaves its last pose.
class ClipPlayer : public SteppedComponent {
 public:
  void AddClip(std::shared_ptr<AnimationClip> clip) { _clips.push_back(std::move(clip)); }

  /// From the start. False, with no change, when it has no such clip.
  bool Play(std::string_view clipName);
  bool isPlaying() const { return _playing >= 0; }

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Step(float seconds) override;

 private:
  std::vector<std::shared_ptr<AnimationClip>> _clips;
  bool _playOnEnable = false;
  std::vector<ClipBinding> _bindings;
  int _playing = -1;
  float _time = 0;
};

}  // namespace vostrel

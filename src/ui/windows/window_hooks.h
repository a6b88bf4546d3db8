#pragma once

#include <optional>
#include <string_view>

#include "engine/base/delegate.h"

namespace vostrel {

class Graphic;
class SceneObject;
class UIBehaviour;
class UIEventBase;

/// What the windows and their manager ask of the folders above them: the listeners of `ui/events`, the mask's picture
/// of `ui/widgets`, and the animations and effects of `ui/anim` and `ui/effect`. Each folder fills its part as the
/// program loads, and a program that links `ui` has them all; an empty one does nothing and answers false or none.
struct WindowHooks {
  using AniFinish = Delegate<void(UIBehaviour& ui, std::string_view aniName)>;

  /// A loaded animation group, to be shown in its first state and then played. Both fall silent once it is gone.
  struct ReadyAni {
    Action ready2Play;
    Action play;
  };

  static WindowHooks& Get();

  /// Gives a child the component that raises a kind of event for its window, or takes the kind off it again.
  Delegate<void(UIEventBase& window, int eventType, SceneObject& child)> addListener;
  Delegate<void(int eventType, SceneObject& child)> removeListener;
  /// Asked before a call into the scripts, answers afterwards whether the child's drag and drop is still under way.
  Delegate<Delegate<bool()>(SceneObject& child)> dragDropState;
  Delegate<void(SceneObject& child)> cancelDragDrop;

  /// Adds the picture of a mask to its object.
  Delegate<Graphic*(SceneObject& mask)> addMaskImage;

  /// A window's group by name: played, as `PlayAniNative` does, or only made ready.
  Delegate<bool(UIBehaviour& ui, std::string_view aniName, AniFinish onComplete)> playAni;
  Delegate<std::optional<ReadyAni>(UIBehaviour& ui, std::string_view aniName, AniFinish onComplete)> readyAni;
  Delegate<void(UIBehaviour& ui)> stopAnis;
  Action updateAnis;

  Action initEffects;
  Action updateEffects;
  /// The effects that the table binds to the window, and stopping all of the window's.
  Delegate<void(UIBehaviour& ui)> playBoundEffects;
  Delegate<void(UIBehaviour& ui, bool isClearSys)> stopEffects;
  /// Once the window's name is free.
  Delegate<void(std::string_view uiName)> releaseEffects;
};

}  // namespace vostrel

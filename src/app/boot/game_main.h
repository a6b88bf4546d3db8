#pragma once

#include <cstdint>

#include "app/boot/game_initer.h"
#include "core/scene/singleton_behaviour.h"

namespace vostrel {

/// The root object. It runs the start-up, then ticks the services in every frame, and answers pause and quit.
class GameMain final : public SingletonBehaviour<GameMain> {
 public:
  /// The entry hook: creates the root object, which begins the start-up.
  static void Entrance();
  static bool isGameLaunched() { return _isGameLaunched; }

  template <class T>
  static T* AddComponent() {
    return Instance().object()->template AddComponent<T>();
  }
  template <class T>
  static T* GetOrAddComponent() {
    return Instance().object()->template GetOrAddComponent<T>();
  }

  /// Ends the start-up: starts the last services, and the ticks from the next frame.
  void WakeUp();
  void Sleep();
  void Quit();

  /// Paused by the scripts or in the background, whichever changed last.
  bool isPause() const { return _isPause; }

 private:
  void OnWake() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  int quitOrder() const override { return -100; }

  bool _IsTicking() const;
  void _SetPause(bool isPause);
  void _OnPauseGame();
  void _OnResumeGame();
  void _OnQuitGame() { Quit(); }
  void _OnLogoutGame(int) {}

  static inline bool _isGameLaunched = false;
  GameIniter _initer;
  int64_t _wokenInFrame = 0;
  bool _isPause = false;
  /// Apart from `_isPause`, so that a trip to the background cannot make the scripts' resume be ignored.
  bool _isPausedByScript = false;
};

}  // namespace vostrel

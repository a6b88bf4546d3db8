#pragma once

#include "engine/math/vector.h"

namespace vostrel {

/// Plays the sounds and the music of the sound table. A play answers its play id, or -1 when it is refused. The id
/// names an instance that later plays of the same sound use again, so an old id can stop a newer play.
class SoundMgr {
 public:
  enum class SoundType { None, Sound, Music };

  /// Makes the listener and reads the stored volumes. Until then sounds are refused and music is silent.
  static void Init();

  /// With `isAsync`, a clip that is not loaded yet starts when it arrives.
  static int PlaySound(int soundId, bool isAsync);
  /// A `duration` above 0 changes the pitch so that the clip lasts that many seconds.
  static int PlaySound(int soundId, float duration, bool isAsync);
  /// The position is recorded; the sound is heard at the listener like any other.
  static int PlaySoundAtPos(int soundId, Vector3 pos, bool isAsync);
  /// Also calls off a play that waits for its clip. An unknown id is ignored.
  static void StopSound(int uniqueId);

  /// For later plays; at 0 or less they are refused. Neither volume is stored in the preferences.
  static void SetSoundVolume(float val);
  /// Also for the music that is playing.
  static void SetMusicVolume(float val);

  /// False while the sound is playing without a position.
  static bool _CheckPlay(int soundId);
  /// False while the sound is playing at that position.
  static bool _CheckPlay(int soundId, Vector3 pos);
};

}  // namespace vostrel

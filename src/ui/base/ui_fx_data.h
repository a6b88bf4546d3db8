#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/string_map.h"
#include "engine/loop/keyframe_curve.h"
#include "engine/scene/asset.h"
#include "res/load/lang_type.h"
#include "ui/base/ui_ani_def.h"
#include "ui/base/ui_event_handler.h"

namespace vostrel {

class FieldList;

/// One step of an animation. The times are seconds from the animation's start; what the values mean depends on the
/// type.
struct UIAnimSettingData {
  void Fields(FieldList& fields);
  void CopyTo(UIAnimSettingData& other) const { other = *this; }
  void CopyFrom(const UIAnimSettingData& other) { *this = other; }

  std::string aniName;
  UIAniType aniType = UIAniType::Dummy;
  UIAniMethod aniMeth = UIAniMethod::Linear;
  UIAniLoopType loopType = UIAniLoopType::Once;
  KeyframeCurve aniCurve;
  /// `value1` is an offset from the state that the target has when the step begins.
  bool isRelative = false;
  /// The target is the window itself.
  bool isRoot = false;
  float beginTime = 0;
  float endTime = 0;
  std::string target;
  std::string value1;
  std::string value2;
};

enum class UIAnimLangType { Common, Arabic, NotArabic };

/// A named animation in one language variant.
struct UIAnimGroupData {
  void Fields(FieldList& fields);

  std::string groupName;
  UIAnimLangType aniLangType = UIAnimLangType::Common;
  /// It also plays on low-level devices, where other animations jump to their end.
  bool playLowerLv = false;
  std::vector<UIAnimSettingData> uiAnimSettings;
};

struct UISoundSettingData {
  /// The id with which a child turns off the default sound of an event.
  static constexpr int kSilence = 1;

  void Fields(FieldList& fields);

  std::string target;
  int soundId = 0;
};

/// The sounds of one kind of event, by child.
class UISoundTypeData {
 public:
  void Fields(FieldList& fields);
  void Init();
  /// 0 for a child that has none.
  int GetUISound(std::string_view uiName) const;

  UISoundEventType soundType = UISoundEventType::None;
  std::vector<UISoundSettingData> uiSounds;

 private:
  StringMap<int> _ui2SoundId;
};

struct UITransSettting {
  void Fields(FieldList& fields);
  /// Leaves the other's name, size and offsets as they are.
  void CopyTo(UITransSettting& other) const;

  std::string uiName;
  std::string target;
  Vector2 pos;
  Vector2 sizeDelta;
  Vector2 offsetMin;
  Vector2 offsetMax;
  Vector2 anchorMin;
  Vector2 anchorMax;
  Vector2 pivot;
  Vector3 rotation;
};

/// Layout overrides for a window's children. They are for authoring: the client carries them and applies none.
struct UITransData : Asset {
  void Fields(FieldList& fields);

  std::string assetPath;
  std::vector<UITransSettting> setttings;
};

/// The animations and event sounds of a window.
class UIFxData : public Asset {
 public:
  void Fields(FieldList& fields);
  /// Builds the indexes, in which a later entry replaces an earlier one.
  void Init();

  /// The language's variant, or else the common one, or null.
  const UIAnimGroupData* GetAnimGroupData(std::string_view groupName, LangType langType) const;
  /// 0 when it names none.
  int GetUISound(UISoundEventType type, std::string_view uiName) const;

  std::vector<UIAnimGroupData> animGroups;
  std::vector<UISoundTypeData> soundTyps;
  std::shared_ptr<UITransData> transData;

 private:
  const UIAnimGroupData* _FindGroup(std::string_view groupName, UIAnimLangType variant) const;

  std::map<UIAnimLangType, StringMap<size_t>> _animIndex;
  std::map<UISoundEventType, size_t> _soundTypeIndex;
};

}  // namespace vostrel

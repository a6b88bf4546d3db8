/*
 * Lists the stored fields of a window's animations, sounds and layout overrides, and answers
 * lookups by name. Loading fills the vectors, and Init then builds the maps over them. The getters
 * search only those maps, so they find nothing before Init has run.
 */
#include "ui/base/ui_fx_data.h"

#include "engine/assets/asset_loader.h"
#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const StoredAssetRegistration<UIFxData> kFxDataRegistration;
const StoredAssetRegistration<UITransData> kTransDataRegistration;

}  // namespace

void UIAnimSettingData::Fields(FieldList& fields) {
  fields("aniName", aniName);
  fields("aniType", aniType);
  fields("aniMeth", aniMeth);
  fields("loopType", loopType);
  fields("aniCurve", aniCurve);
  fields("isRelative", isRelative);
  fields("isRoot", isRoot);
  fields("beginTime", beginTime);
  fields("endTime", endTime);
  fields("target", target);
  fields("value1", value1);
  fields("value2", value2);
}

void UIAnimGroupData::Fields(FieldList& fields) {
  fields("groupName", groupName);
  fields("aniLangType", aniLangType);
  fields("playLowerLv", playLowerLv);
  fields("uiAnimSettings", uiAnimSettings);
}

void UISoundSettingData::Fields(FieldList& fields) {
  fields("target", target);
  fields("soundId", soundId);
}

void UISoundTypeData::Fields(FieldList& fields) {
  fields("soundType", soundType);
  fields("uiSounds", uiSounds);
}

void UISoundTypeData::Init() {
  // For a child listed twice, the last id wins.
  for (const UISoundSettingData& sound : uiSounds) _ui2SoundId[sound.target] = sound.soundId;
}

int UISoundTypeData::GetUISound(std::string_view uiName) const {
  const int* soundId = FindOrNull(_ui2SoundId, uiName);
  return soundId ? *soundId : 0;
}

void UITransSettting::Fields(FieldList& fields) {
  fields("uiName", uiName);
  fields("target", target);
  fields("pos", pos);
  fields("sizeDelta", sizeDelta);
  fields("offsetMin", offsetMin);
  fields("offsetMax", offsetMax);
  fields("anchorMin", anchorMin);
  fields("anchorMax", anchorMax);
  fields("pivot", pivot);
  fields("rotation", rotation);
}

void UITransSettting::CopyTo(UITransSettting& other) const {
  other.target = target;
  other.pos = pos;
  other.anchorMin = anchorMin;
  other.anchorMax = anchorMax;
  other.pivot = pivot;
  other.rotation = rotation;
}

void UITransData::Fields(FieldList& fields) {
  fields("assetPath", assetPath);
  // The string is the stored key, so its spelling has to stay in step with the data.
  fields("setttings", setttings);
}

void UIFxData::Fields(FieldList& fields) {
  fields("animGroups", animGroups);
  fields("soundTyps", soundTyps);
  fields("transData", transData);
}

void UIFxData::Init() {
  // Indexed by variant and then by name, so one name can have an entry in each variant. The maps
  // hold positions in the vector, which must keep its order afterwards.
  for (size_t i = 0; i < animGroups.size(); ++i) _animIndex[animGroups[i].aniLangType][animGroups[i].groupName] = i;
  for (size_t i = 0; i < soundTyps.size(); ++i) {
    // Each sound type needs its own map built too, because GetUISound ends in it.
    soundTyps[i].Init();
    _soundTypeIndex[soundTyps[i].soundType] = i;
  }
}

// Any language but Arabic asks for NotArabic. If a group has only a Common and an Arabic variant,
// Arabic gets its own and the rest get the common one.
const UIAnimGroupData* UIFxData::GetAnimGroupData(std::string_view groupName, LangType langType) const {
  const UIAnimGroupData* variant =
      _FindGroup(groupName, langType == LangType::Arabic ? UIAnimLangType::Arabic : UIAnimLangType::NotArabic);
  return variant ? variant : _FindGroup(groupName, UIAnimLangType::Common);
}

int UIFxData::GetUISound(UISoundEventType type, std::string_view uiName) const {
  const auto found = _soundTypeIndex.find(type);
  return found != _soundTypeIndex.end() ? soundTyps[found->second].GetUISound(uiName) : 0;
}

const UIAnimGroupData* UIFxData::_FindGroup(std::string_view groupName, UIAnimLangType variant) const {
  const auto groups = _animIndex.find(variant);
  const size_t* index = groups != _animIndex.end() ? FindOrNull(groups->second, groupName) : nullptr;
  // Points into `animGroups`, and so holds only while that vector is unchanged.
  return index ? &animGroups[*index] : nullptr;
}

}  // namespace vostrel

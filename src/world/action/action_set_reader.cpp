#include "world/action/action_set_reader.h"

#include <algorithm>
#include <cmath>

#include <pugixml.hpp>

#include "core/log/log.h"
#include "core/text/string_utility.h"
#include "engine/base/json.h"
#include "engine/base/line_number.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace vostrel {

class ActionMgr;

namespace {

template <class T>
std::vector<T> ReadArray(const ActionSetData& setData, std::string_view name, std::string_view text) {
  std::vector<T> values;
  for (const std::string_view part : StringUtility::Split(StringUtility::Trim(text), ",")) {
    if (!StringUtility::TryConvert(part, values.emplace_back())) {
      throw DataError(Format("action set {0}, property {1}: \"{2}\" is not a number", setData.Name(), name, part));
    }
  }
  return values;
}

template <class T>
T AttributeOf(pugi::xml_node element, const char* name) {
  return StringUtility::ToValue<T>(element.attribute(name).value());
}

ActionData ReadAction(pugi::xml_node element, const ActionSetData& setData) {
  ActionData action;
  action.nodeName = element.attribute("type").value();
  const auto startTime = AttributeOf<float>(element, "start_time");
  action.startTime = action.realStartTime = std::isfinite(startTime) ? startTime : 0;
  action.stopWhenCancel = AttributeOf<bool>(element, "stop_when_cancel");
  action.createWhenCanceled = AttributeOf<bool>(element, "create_when_canceled");
  for (const pugi::xml_node property : element.children("property")) {
    ActionDataPropertyParser::Parse(action, setData, property.attribute("name").value(),
                                    property.attribute("value").value(), property.attribute("ctype").value());
  }
  return action;
}

ActionSetData ReadSet(std::string_view fileName, std::string_view text, pugi::xml_node element) {
  const pugi::xml_attribute name = element.attribute("name");
  const pugi::xml_attribute type = element.attribute("type");
  if (!name || !type) {
    throw DataError(Format("{0}: the action_set in line {1} needs a name and a type", fileName,
                           LineNumberAt(text, element.offset_debug())));
  }
  const bool isExclusive = std::string_view(type.value()) == "AST_ACT";
  ActionSetData set(name.value(), isExclusive ? ActionSetType::AST_ACT : ActionSetType::AST_STATUS);
  for (const pugi::xml_node action : element.children("action")) {
    if (action.attribute("type")) {
      set.actionDataList.push_back(ReadAction(action, set));
    } else {
      Log::Err<ActionMgr>("Action Node:{0}->{1} type is null！", fileName, set.Name());
    }
  }
  std::ranges::stable_sort(set.actionDataList, [](const ActionData& left, const ActionData& right) {
    return ActionData::Compare(left, right) < 0;
  });
  return set;
}

}  // namespace

std::vector<ActionSetData> ReadActionSets(std::string_view fileName, std::string_view text) {
  pugi::xml_document document;
  const pugi::xml_parse_result result =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    throw DataError(Format("{0}: {1} in line {2}", fileName, result.description(), LineNumberAt(text, result.offset)));
  }
  // The parser lets a second root element pass, and its sets would be lost without a word.
  if (document.document_element().next_sibling()) throw DataError(Format("{0}: more than one root element", fileName));

  std::vector<ActionSetData> sets;
  for (const pugi::xml_node element : document.child("skill_action").children("action_set")) {
    ActionSetData set = ReadSet(fileName, text, element);
    if (element.child("action")) sets.push_back(std::move(set));
  }
  return sets;
}

void ActionDataPropertyParser::Parse(ActionData& action, const ActionSetData& setData, std::string_view name,
                                     std::string_view value, std::string_view ctype) {
  if (ctype == "string") {
    action.Set(name, value);
  } else if (ctype == "int") {
    action.Set(name, StringUtility::ToValue<int>(value));
  } else if (ctype == "float") {
    action.Set(name, StringUtility::ToValue<float>(value));
  } else if (ctype == "bool") {
    action.Set(name, StringUtility::ToValue<bool>(value));
  } else if (ctype == "vector3") {
    if (const auto parts = StringUtility::SplitArray<float>(value, ","); parts.size() >= 3) {
      action.Set(name, Vector3{parts[0], parts[1], parts[2]});
    } else {
      Log::Err<ActionDataPropertyParser>("Action Property Error:{0}->{1}-->name:{2}, value:{3}", setData.Name(),
                                         setData.Name(), name, value);
    }
  } else if (ctype == "color") {
    const auto parts = StringUtility::SplitArray<float>(value, " ");
    if (parts.size() >= 4) action.Set(name, Color{parts[0], parts[1], parts[2], parts[3]});
  } else if (ctype == "int_array") {
    action.Set(name, ReadArray<int>(setData, name, value));
  } else if (ctype == "float_array") {
    action.Set(name, ReadArray<float>(setData, name, value));
  } else if (ctype == "string_array") {
    action.Set(name, ReadArray<std::string>(setData, name, value));
  } else if (ctype != "@") {
    Log::Err<ActionDataPropertyParser>("action property type is unknow：{0}", ctype);
  }
}

}  // namespace vostrel

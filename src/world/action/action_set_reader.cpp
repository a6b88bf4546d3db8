/*
 * Reads the XML text of an action-set file into `ActionSetData` values. `ReadActionSets` parses
 * the document, `ReadSet` and `ReadAction` take its elements, and
 * `ActionDataPropertyParser::Parse` stores each property by its `ctype`. Without `checks`, a bad
 * value is logged, replaced by a default or thrown as a `DataError`. With `checks`, faults in
 * actions and properties go to a callback with the element's offset, and the read goes on. A
 * broken document, or a set without a name or type, throws either way.
 */
#include "world/action/action_set_reader.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <pugixml.hpp>

#include "core/log/log.h"
#include "core/text/string_utility.h"
#include "engine/base/json.h"
#include "engine/base/line_number.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "world/action/action.h"
#include "world/action/action_properties.h"

namespace vostrel {

class ActionMgr;

namespace {

std::string ListOf(std::span<const std::string_view> names) {
  std::string list;
  for (const std::string_view name : names) list.append(list.empty() ? "" : ", ").append(name);
  return list;
}

using OnFault = std::function<void(const std::string&)>;

/// Without `onFault`, the first element that is no number raises a `DataError`.
template <class T>
std::vector<T> ReadArray(const ActionSetData& setData, std::string_view name, std::string_view text,
                         const OnFault& onFault) {
  std::vector<T> values;
  for (const std::string_view part : StringUtility::Split(StringUtility::Trim(text), ",")) {
    // The element is added before it is converted, so a bad one keeps its place: with `onFault`,
    // `1,x,3` gives three elements and one fault.
    if (StringUtility::TryConvert(part, values.emplace_back())) continue;
    if (!onFault) {
      throw DataError(Format("action set {0}, property {1}: \"{2}\" is not a number", setData.Name(), name, part));
    }
    onFault(Format("property {0}: \"{1}\" is not a number", name, part));
  }
  return values;
}

/// The numbers between the separators, if there are at least `count`; with `onFault`, all of them must be numbers.
std::optional<std::vector<float>> ReadNumbers(std::string_view name, std::string_view value, std::string_view separator,
                                              size_t count, std::string_view kind, const OnFault& onFault) {
  std::vector<float> parts = StringUtility::SplitArray<float>(value, separator);
  if (onFault) {
    // The texts are converted once more to find out whether each one is a number. A fault does not
    // end the read: the result below still depends only on how many parts there are.
    const auto texts = StringUtility::Split(value, separator);
    const bool isRead = texts.size() >= count && std::ranges::all_of(texts, [](std::string_view text) {
                          float number = 0;
                          return StringUtility::TryConvert(text, number);
                        });
    if (!isRead) onFault(Format("property {0}: \"{1}\" is not {2}", name, value, kind));
  }
  // More than `count` is accepted: `1,2,3,4` passes as a vector3, and the caller uses the first
  // three.
  if (parts.size() < count) return std::nullopt;
  return parts;
}

/// Without `onFault`, an unreadable number reads as 0 without a word.
template <class T>
T ReadNumber(std::string_view name, std::string_view value, std::string_view kind, const OnFault& onFault) {
  T number{};
  if (!StringUtility::TryConvert(value, number)) {
    if (onFault) onFault(Format("property {0}: \"{1}\" is not {2}", name, value, kind));
    // A fresh value, whatever the failed conversion may have left in `number`.
    return T{};
  }
  return number;
}

template <class T>
T AttributeOf(pugi::xml_node element, const char* name) {
  return StringUtility::ToValue<T>(element.attribute(name).value());
}

/// Tells `checks` of a property that its action reads as another type, or of one that it reads as this one.
void CheckProperty(const ActionSetChecks& checks, const ActionSetData& setData, const ActionData& action,
                   pugi::xml_node property, std::string_view name, std::string_view value, std::string_view ctype) {
  // Empty for a type without a list, so its properties pass unchecked.
  const auto known = ActionPropertiesOf(action.nodeName);
  const auto read = std::ranges::find(known, name, &ActionProperty::name);
  constexpr std::string_view kTypes[] = {"string", "int",       "float",       "bool",        "vector3",
                                         "color",  "int_array", "float_array", "string_array"};
  // Another kind of property, or one that is faulty already.
  if (read == known.end() || std::ranges::find(kTypes, ctype) == std::end(kTypes)) return;
  // The value may be readable and still be a fault: `time` of `ActionCamShake` is a float, so `3`
  // with the ctype `int` is reported.
  if (read->ctype != ctype) {
    checks.onFault(property.offset_debug(), Format("property {0}: {1} reads it as {2}, not as {3}", name,
                                                   action.nodeName, read->ctype, ctype.empty() ? "nothing" : ctype));
  } else if (checks.onProperty) {
    // `value` is the raw text, even if `Parse` has just reported it as unreadable, and `action`
    // holds only the properties read so far.
    checks.onProperty(setData, action, name, value, property.offset_debug());
  }
}

ActionData ReadAction(pugi::xml_node element, const ActionSetData& setData, const ActionSetChecks* checks) {
  ActionData action;
  action.nodeName = element.attribute("type").value();
  const auto startTime = AttributeOf<float>(element, "start_time");
  // A NaN would break the order that the sort needs, and an action at positive infinity would
  // never fall due. Both times start out equal because a new set has a scale of 1, and
  // `SetTimeScale(1)` then returns without computing anything.
  action.startTime = action.realStartTime = std::isfinite(startTime) ? startTime : 0;
  action.stopWhenCancel = AttributeOf<bool>(element, "stop_when_cancel");
  action.createWhenCanceled = AttributeOf<bool>(element, "create_when_canceled");
  const bool isKnown = ActionPool::IsKnown(action.nodeName);
  if (checks && !isKnown) {
    checks->onFault(element.offset_debug(), Format("there is no action type {0}; the known ones are {1}",
                                                   action.nodeName, ListOf(ActionTypesWithProperties())));
  }
  for (const pugi::xml_node property : element.children("property")) {
    const std::string_view name = property.attribute("name").value();
    const std::string_view value = property.attribute("value").value();
    const std::string_view ctype = property.attribute("ctype").value();
    // Stays empty without `checks`, which tells `Parse` to log, throw or use a default instead.
    OnFault onFault;
    if (checks) onFault = [&](const std::string& fault) { checks->onFault(property.offset_debug(), fault); };
    ActionDataPropertyParser::Parse(action, setData, name, value, ctype, onFault);
    if (checks && isKnown) CheckProperty(*checks, setData, action, property, name, value, ctype);
  }
  return action;
}

ActionSetData ReadSet(std::string_view fileName, std::string_view text, pugi::xml_node element,
                      const ActionSetChecks* checks) {
  const pugi::xml_attribute name = element.attribute("name");
  const pugi::xml_attribute type = element.attribute("type");
  if (!name || !type) {
    throw DataError(Format("{0}: the action_set in line {1} needs a name and a type", fileName,
                           LineNumberAt(text, element.offset_debug())));
  }
  // Any text other than `AST_ACT` selects `AST_STATUS`.
  const bool isExclusive = std::string_view(type.value()) == "AST_ACT";
  ActionSetData set(name.value(), isExclusive ? ActionSetType::AST_ACT : ActionSetType::AST_STATUS);
  for (const pugi::xml_node action : element.children("action")) {
    if (action.attribute("type")) {
      // During this call `set` holds only the earlier actions, still in the file's order, and that
      // is what a callback sees.
      set.actionDataList.push_back(ReadAction(action, set, checks));
    } else if (checks) {
      checks->onFault(action.offset_debug(), "the action has no type, so it is left out");
    } else {
      Log::Err<ActionMgr>("Action Node:{0}->{1} type is null！", fileName, set.Name());
    }
  }
  // `ActionSet` stops at the first definition that is not yet due, so one with an earlier start
  // behind it would be created late. The sort is stable: starts of 0.5, 0 and 0.5 become 0, the
  // first 0.5, the second 0.5. Dividing by a scale above 0 keeps this order for `realStartTime`.
  std::ranges::stable_sort(set.actionDataList, [](const ActionData& left, const ActionData& right) {
    return ActionData::Compare(left, right) < 0;
  });
  return set;
}

}  // namespace

std::vector<ActionSetData> ReadActionSets(std::string_view fileName, std::string_view text,
                                          const ActionSetChecks* checks) {
  pugi::xml_document document;
  // The encoding is given, so the parser does not guess it. `parse_default` drops comments, so one
  // after the root does not count as a second root below.
  const pugi::xml_parse_result result =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    throw DataError(Format("{0}: {1} in line {2}", fileName, result.description(), LineNumberAt(text, result.offset)));
  }
  // The parser lets a second root element pass, and its sets would be lost without a word.
  if (document.document_element().next_sibling()) throw DataError(Format("{0}: more than one root element", fileName));

  std::vector<ActionSetData> sets;
  // A root of another name gives a null node, which has no children, and so an empty result.
  for (const pugi::xml_node element : document.child("skill_action").children("action_set")) {
    ActionSetData set = ReadSet(fileName, text, element, checks);
    // Looks for an element, not for an action that was read: a set whose actions all lack a type
    // is kept, with an empty list. As `ReadSet` runs first, even a set without actions needs a
    // name and a type.
    if (element.child("action")) sets.push_back(std::move(set));
  }
  return sets;
}

void ActionDataPropertyParser::Parse(ActionData& action, const ActionSetData& setData, std::string_view name,
                                     std::string_view value, std::string_view ctype, const OnFault& onFault) {
  if (ctype == "string") {
    action.Set(name, value);
  } else if (ctype == "int") {
    // An unreadable number is still stored, as 0, so the property is present in the bag. The same
    // holds for float.
    action.Set(name, ReadNumber<int>(name, value, "an int", onFault));
  } else if (ctype == "float") {
    action.Set(name, ReadNumber<float>(name, value, "a float", onFault));
  } else if (ctype == "bool") {
    action.Set(name, ReadNumber<bool>(name, value, "a bool: true or false", onFault));
  } else if (ctype == "vector3") {
    // With fewer than three numbers the property is not stored. If `onFault` is given,
    // `ReadNumbers` has already told it, so the log line is for the other case only.
    if (const auto parts = ReadNumbers(name, value, ",", 3, "a vector3: three numbers between commas", onFault)) {
      action.Set(name, Vector3{(*parts)[0], (*parts)[1], (*parts)[2]});
    } else if (!onFault) {
      Log::Err<ActionDataPropertyParser>("Action Property Error:{0}->{1}-->name:{2}, value:{3}", setData.Name(),
                                         setData.Name(), name, value);
    }
  } else if (ctype == "color") {
    const auto parts = ReadNumbers(name, value, " ", 4, "a color: four numbers between single blanks", onFault);
    if (parts) action.Set(name, Color{(*parts)[0], (*parts)[1], (*parts)[2], (*parts)[3]});
  } else if (ctype == "int_array") {
    // Without `onFault`, `1,x,3` throws here, and nothing on the way up catches it, so the whole
    // file yields no sets.
    action.Set(name, ReadArray<int>(setData, name, value, onFault));
  } else if (ctype == "float_array") {
    action.Set(name, ReadArray<float>(setData, name, value, onFault));
  } else if (ctype == "string_array") {
    action.Set(name, ReadArray<std::string>(setData, name, value, onFault));
  } else if (ctype != "@") {
    // Not reached for `@`, which is accepted and stores nothing.
    if (onFault) {
      onFault(
          Format("property {0}: there is no ctype \"{1}\"; the known ones are string, int, float, bool, vector3, "
                 "color, int_array, float_array, string_array and @",
                 name, ctype));
    } else {
      Log::Err<ActionDataPropertyParser>("action property type is unknow：{0}", ctype);
    }
  }
}

}  // namespace vostrel

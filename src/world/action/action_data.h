#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/entity/dbase.h"

namespace vostrel {

enum class ActionSetType {
  /// An actor runs one at a time: a new one cancels the old.
  AST_ACT = 1,
  /// Any number run side by side.
  AST_STATUS = 2,
};

/// One action of a set as its file gives it. Its properties are in the bag: `data.Get("time", 0.0f)`.
struct ActionData : Dbase {
  // A bag cannot be copied, and a list has to know that to move it.
  ActionData() = default;
  ActionData(ActionData&&) = default;
  ActionData& operator=(ActionData&&) = default;

  /// By start time: 1, 0 or -1.
  static int Compare(const ActionData& left, const ActionData& right) {
    return left.startTime > right.startTime ? 1 : left.startTime == right.startTime ? 0 : -1;
  }

  /// The action's type name.
  std::string nodeName;
  float startTime = 0;
  /// `startTime` under the set's current time scale.
  float realStartTime = 0;
  bool stopWhenCancel = false;
  bool createWhenCanceled = false;
};

/// A named timeline of actions, shared by every cast of that name.
class ActionSetData {
 public:
  ActionSetData(std::string name, ActionSetType type) : _name(std::move(name)), _asType(type) {}

  const std::string& Name() const { return _name; }
  ActionSetType ASType() const { return _asType; }

  /// Moves the start times, also for the casts that are running. The scale must be finite and above 0.
  void SetTimeScale(float timeScale);

  /// By start time; equals keep the order of the file.
  std::vector<ActionData> actionDataList;

 private:
  std::string _name;
  float _timeScale = 1;
  ActionSetType _asType;
};

}  // namespace vostrel

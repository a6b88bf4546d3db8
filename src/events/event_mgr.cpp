#include "events/event_mgr.h"

#include <algorithm>
#include <array>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

#include "core/log/log.h"
#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/base/numbers.h"
#include "engine/base/scope_exit.h"

namespace vostrel {
namespace {

struct Handler {
  std::unique_ptr<EventSubscriber> subscriber;
  bool isWillRemove = false;
};

using Handlers = std::vector<Handler>;

enum class OpType { Register, UnRegister, UnRegisterId, UnRegisterAll };

struct Op {
  OpType type;
  int evId = 0;
  std::unique_ptr<EventSubscriber> subscriber = nullptr;
};

Handlers::iterator Find(Handlers& handlers, const EventSubscriber& wanted) {
  return std::ranges::find_if(handlers, [&](const Handler& handler) { return handler.subscriber->Equals(wanted); });
}

/// The subscriber lists. None changes while a delivery runs, which is what lets a delivery walk its list in place.
class Bus {
 public:
  void Submit(Op op) {
    if (op.type == OpType::UnRegister) _MarkForRemoval(op);
    _pendingOps.push_back(std::move(op));
    if (_depth == 0) _ProcessPendingOps();
  }

  void Deliver(int evId, EventArgs args) {
    const auto found = _handlers.find(evId);
    if (found == _handlers.end()) return;
    _CallEach(found->second, evId, args);
    if (_depth == 0 && !_pendingOps.empty()) _ProcessPendingOps();
  }

  std::optional<EventSignature> RecordedSignature(int evId) const {
    const auto found = _handlerParamType.find(evId);
    return found == _handlerParamType.end() ? std::nullopt : std::optional(found->second);
  }

 private:
  void _CallEach(const Handlers& handlers, int evId, EventArgs args) {
    const ScopedValue nested(_depth, _depth + 1);
    for (const Handler& handler : handlers) {
      if (handler.isWillRemove) continue;
      try {
        handler.subscriber->Call(evId, args);
      } catch (const std::exception& failure) {
        // An exception carries no trace of its own; a script's is part of its message.
        Log::Err<EventMgr>("Failed to notify event[{0}], handler:{1}, {2}:{3} Stacktrace:{4}", evId,
                           handler.subscriber->ToString(), ExceptionTypeName(failure), ScriptText::Of(failure), "");
      }
    }
  }

  void _MarkForRemoval(const Op& op) {
    const auto list = _handlers.find(op.evId);
    if (list == _handlers.end()) return;
    if (const auto found = Find(list->second, *op.subscriber); found != list->second.end()) found->isWillRemove = true;
  }

  void _ProcessPendingOps() {
    // A dropped callback's captures may subscribe or withdraw as they die; those operations join the queue.
    const ScopedValue nested(_depth, _depth + 1);
    for (size_t i = 0; i < _pendingOps.size(); ++i) {
      Op op = std::move(_pendingOps[i]);
      Guarded([&] { _DoEventOp(op); });
      _dropped.clear();
    }
    _pendingOps.clear();
  }

  void _DoEventOp(Op& op) {
    switch (op.type) {
      case OpType::Register:
        return _Register(op.evId, std::move(op.subscriber));
      case OpType::UnRegister:
        return _Remove(op.evId, [&](const EventSubscriber& subscriber) { return subscriber.Equals(*op.subscriber); });
      case OpType::UnRegisterId:
        return _Drop([&](int evId) { return evId == op.evId; });
      case OpType::UnRegisterAll:
        return _Drop([](int) { return true; });
    }
  }

  void _Register(int evId, std::unique_ptr<EventSubscriber> subscriber) {
    _Remove(evId, [](const EventSubscriber& present) { return present.isExpired(); });
    if (const auto signature = subscriber->signature()) _handlerParamType.try_emplace(evId, *signature);
    Handlers& handlers = _handlers[evId];
    if (Find(handlers, *subscriber) == handlers.end()) {
      handlers.push_back({std::move(subscriber)});
    } else {
      Log::Warn<EventMgr>("Repeat register event {0}, handler:{1}", evId, subscriber->ToString());
    }
  }

  void _Remove(int evId, auto isUnwanted) {
    const auto found = _handlers.find(evId);
    if (found == _handlers.end()) return;
    Handlers& handlers = found->second;
    for (size_t i = handlers.size(); i-- > 0;) {
      if (!isUnwanted(*handlers[i].subscriber)) continue;
      _dropped.push_back(std::move(handlers[i]));
      handlers.erase(handlers.begin() + static_cast<ptrdiff_t>(i));
    }
    if (!handlers.empty()) return;
    _handlers.erase(found);
    _handlerParamType.erase(evId);
  }

  /// Unlike a withdrawal, this keeps the recorded parameter types.
  void _Drop(auto isUnwanted) {
    boost::unordered::erase_if(_handlers, [&](auto& entry) {
      if (!isUnwanted(entry.first)) return false;
      std::ranges::move(entry.second, std::back_inserter(_dropped));
      return true;
    });
  }

  int _depth = 0;
  std::vector<Op> _pendingOps;
  boost::unordered_flat_map<int, Handlers> _handlers;
  boost::unordered_flat_map<int, EventSignature> _handlerParamType;
  /// Subscribers wait here for their destruction until the lists are whole again.
  Handlers _dropped;
};

/// A script's number in each of the types that it can be delivered as.
struct Number {
  explicit Number(double value)
      : asDouble(value),
        asLong(SaturatingInt<int64_t>(value)),
        asULong(value < 0 ? static_cast<uint64_t>(asLong) : SaturatingInt<uint64_t>(value)),
        asInt(SaturatingInt(value)),
        asShort(static_cast<int16_t>(asInt)),
        asByte(static_cast<uint8_t>(asInt)),
        asBool(value > 0) {}

  std::optional<EventArg> As(EventArgType type) const {
    for (const EventArg arg : {EventArg::Of(asDouble), EventArg::Of(asLong), EventArg::Of(asULong), EventArg::Of(asInt),
                               EventArg::Of(asShort), EventArg::Of(asByte), EventArg::Of(asBool)}) {
      if (arg.type() == **type) return arg;
    }
    return std::nullopt;
  }

  double asDouble;
  int64_t asLong;
  uint64_t asULong;
  int asInt;
  int16_t asShort;
  uint8_t asByte;
  bool asBool;
};

template <size_t kCount>
void NotifyConverted(int evId, const std::array<Number, kCount>& numbers) {
  const auto signature = Immortal<Bus>().RecordedSignature(evId);
  if (!signature) return;
  if (signature->size() < kCount) {
    Log::Err<EventMgr>("Failed to notify event[{0}, e:{1}", evId,
                       Format("{0} numbers for {1} recorded parameter types", kCount, signature->size()));
    return;
  }
  std::array<EventArg, kCount> args;
  for (size_t i = 0; i < kCount; ++i) {
    const auto arg = numbers[i].As((*signature)[i]);
    if (!arg) return;
    args[i] = *arg;
  }
  EventMgr::Deliver(evId, args);
}

}  // namespace

void EventMgr::Register(int evId, std::unique_ptr<EventSubscriber> subscriber) {
  Immortal<Bus>().Submit({OpType::Register, evId, std::move(subscriber)});
}

void EventMgr::UnRegister(int evId, std::unique_ptr<EventSubscriber> subscriber) {
  Immortal<Bus>().Submit({OpType::UnRegister, evId, std::move(subscriber)});
}

void EventMgr::UnRegisterId(int evId) { Immortal<Bus>().Submit({OpType::UnRegisterId, evId}); }

void EventMgr::UnRegisterAll() { Immortal<Bus>().Submit({OpType::UnRegisterAll}); }

void EventMgr::Deliver(int evId, EventArgs args) { Immortal<Bus>().Deliver(evId, args); }

void EventMgr::NotifyFromLua(int evId, double arg1) { NotifyConverted(evId, std::array{Number(arg1)}); }

void EventMgr::NotifyFromLua(int evId, double arg1, double arg2) {
  NotifyConverted(evId, std::array{Number(arg1), Number(arg2)});
}

}  // namespace vostrel

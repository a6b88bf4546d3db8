#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/entity/type_hash_code.h"
#include "core/pools/obj_pool.h"

namespace vostrel {

/// The values of one type in a property bag. Emptying it keeps the keys' storage, so a reused bag allocates nothing.
template <class Key, class Value>
class IDbaseCollection final : public IReusableObj {
 public:
  explicit IDbaseCollection(size_t capacity) { _entries.reserve(capacity); }

  void Set(const auto& key, const auto& value) {
    auto found = _entries.find(key);
    if (found == _entries.end()) found = _entries.try_emplace(Key(key)).first;
    found->second.value = value;
    found->second.isSet = true;
  }

  /// The result has the type of `dValue`, which may be a view of the stored value.
  template <class Result>
  Result Get(const auto& key, Result dValue) const {
    const auto found = _entries.find(key);
    return found != _entries.end() && found->second.isSet ? Result(found->second.value) : dValue;
  }

  void OnReuse() override {
    for (auto& [key, entry] : _entries) {
      entry.isSet = false;
      if constexpr (requires { entry.value.clear(); }) {
        entry.value.clear();
      } else {
        entry.value = Value();
      }
    }
  }

 private:
  struct Entry {
    Value value{};
    bool isSet = false;
  };
  struct Hash : std::hash<std::conditional_t<std::same_as<Key, std::string>, std::string_view, Key>> {
    using is_transparent = void;
  };

  std::unordered_map<Key, Entry, Hash, std::equal_to<>> _entries;
};

/// A property bag: values under text keys, with a key space for each value type. Every kind of text is one type.
class Dbase : public IReusableObj {
  template <class T>
  static constexpr bool kIsText = std::convertible_to<const T&, std::string_view>;
  template <class T>
  using Collection = IDbaseCollection<std::string, T>;

 public:
  template <class T>
  void Set(std::string_view key, const T& value) {
    _GetOrCreateDbase<std::conditional_t<kIsText<T>, std::string, T>>().Set(key, value);
  }

  template <class T>
    requires(!kIsText<T>)
  T Get(std::string_view key, T dValue) const {
    const auto* values = _Find<T>();
    return values ? values->Get(key, std::move(dValue)) : dValue;
  }

  /// A view of the stored text, good until the key is set again or the bag is emptied.
  template <class T = std::string>
    requires kIsText<T>
  std::string_view Get(std::string_view key, std::string_view dValue) const {
    const auto* values = _Find<std::string>();
    return values ? values->Get(key, dValue) : dValue;
  }

  void OnReuse() override {
    for (auto& entry : _dbase) entry.values->OnReuse();
  }

 private:
  struct TypeEntry {
    int typeKey;
    std::unique_ptr<IReusableObj> values;
  };

  template <class T>
  Collection<T>* _Find() const {
    const int typeKey = TypeHashCode<T>::GetTypeHashCode();
    for (const auto& entry : _dbase) {
      if (entry.typeKey == typeKey) return static_cast<Collection<T>*>(entry.values.get());
    }
    return nullptr;
  }

  template <class T>
  Collection<T>& _GetOrCreateDbase() {
    if (auto* values = _Find<T>()) return *values;
    _dbase.push_back({TypeHashCode<T>::GetTypeHashCode(), std::make_unique<Collection<T>>(16)});
    return static_cast<Collection<T>&>(*_dbase.back().values);
  }

  std::vector<TypeEntry> _dbase;
};

}  // namespace vostrel

#pragma once

#include <string>
#include <utility>

namespace vostrel {

/// The base of everything that is loaded once and shared: held by `shared_ptr`, so it outlives its bundle if need be.
class Asset {
 public:
  virtual ~Asset() = default;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

 protected:
  Asset() = default;
  Asset(const Asset&) = default;
  Asset& operator=(const Asset&) = default;

 private:
  std::string _name;
};

}  // namespace vostrel

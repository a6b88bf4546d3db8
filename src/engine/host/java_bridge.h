#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace vostrel {

/// A reference to an object of the Java side.
struct JavaObject {
  int id = 0;
  bool operator==(const JavaObject&) const = default;
};

/// An argument or result of a Java method; `std::monostate` is the result of one that returns nothing.
using JavaValue = std::variant<std::monostate, bool, int, float, std::string, JavaObject>;
using JavaArguments = std::initializer_list<JavaValue>;

/// A class or method that does not exist, arguments that do not fit, or an exception of the Java side.
struct JavaError : std::runtime_error {
  using runtime_error::runtime_error;
};

/// The way to the device's Java classes. On a desktop, stand-ins answer for the classes that the client calls.
class JavaBridge {
 public:
  static JavaBridge& Current();
  /// Puts another bridge in the desktop's place, before the first call.
  static void SetCurrent(JavaBridge& bridge);

  virtual ~JavaBridge() = default;

  virtual JavaValue CallStatic(std::string_view className, std::string_view method, JavaArguments arguments) = 0;

  /// The Android activity that the application runs in.
  virtual JavaObject CurrentActivity() { return {}; }

  /// Any thread but the main one must be attached while it calls.
  virtual void AttachCurrentThread() = 0;
  virtual void DetachCurrentThread() = 0;
};

}  // namespace vostrel

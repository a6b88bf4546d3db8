/*
 * Builds the readable name of a subscribed function from the compiler's spelling of it, and raises
 * the error for event arguments that a callback does not take. The name is cut from its end, one
 * "::" part at a time, so any outer scopes are left out of the result.
 */
#include "events/native_subscriber.h"

#include <stdexcept>

#include <boost/core/demangle.hpp>

#include "engine/base/format.h"

namespace vostrel {
namespace {

class InvalidCast : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Takes "c" off "a::b::c".
std::string_view TakeLastName(std::string_view& name) {
  const size_t separator = name.rfind("::");
  // Without a separator the whole text is taken and `name` is left empty, so a further call gives
  // an empty text.
  if (separator == std::string_view::npos) return std::exchange(name, {});
  return std::exchange(name, name.substr(0, separator)).substr(separator + 2);
}

}  // namespace

std::string CallbackName::ToString() const {
  if (_signature.empty()) return "Class:? Method:?";
  // The signature ends with "kFunction = &scope::Class::Method]", the ampersand being the compiler's choice.
  std::string_view name = _signature.substr(_signature.rfind("= ") + 2);
  name.remove_suffix(1);
  if (name.starts_with('&')) name.remove_prefix(1);
  // Has to run before the class is taken, as each call shortens `name`: "vostrel::Foo::Bar" gives
  // "Bar", then "vostrel::Foo" gives "Foo".
  const std::string_view method = TakeLastName(name);
  return Format("Class:{0} Method:{1}", TakeLastName(name), method);
}

void ThrowInvalidEventCast(EventArgs args) {
  std::string types;
  // The separator goes ahead of every type but the first, so two arguments read "(int, float)" and
  // none reads "()".
  for (const EventArg& arg : args) types += (types.empty() ? "" : ", ") + boost::core::demangle(arg.type().name());
  throw InvalidCast(Format("the callback does not take ({0})", types));
}

}  // namespace vostrel

#pragma once

#include <GLES3/gl3.h>

namespace vostrel {

/// Owns one named object of the graphics driver.
class GlObject {
 public:
  using Generate = void (*)(GLsizei, GLuint*);
  using Delete = void (*)(GLsizei, const GLuint*);

  GlObject(Generate generate, Delete remove) : _delete(remove) { generate(1, &_name); }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;
  ~GlObject() { _delete(1, &_name); }

  GLuint name() const { return _name; }

 private:
  Delete _delete;
  GLuint _name = 0;
};

}  // namespace vostrel

/*
 * Picks the light that counts and keeps the shadow settings, which belong to no single light: they
 * are shared by all and outlast each of them.
 */
#include "engine/render/light.h"

#include "engine/scene/fields.h"

namespace vostrel {
namespace {

const ComponentRegistration<Light> kRegistration{"Light"};

bool castsShadows = false;
float shadowReach = 40;

}  // namespace

// Goes by the highest instance id, so the roster's order does not matter. Null when no light is on
// the roster.
const Light* Light::current() {
  const Light* newest = nullptr;
  ForEachOnRoster([&](const Light& light) {
    if (!newest || light.instanceId() > newest->instanceId()) newest = &light;
  });
  return newest;
}

bool Light::shadowsEnabled() { return castsShadows; }

void Light::SetShadowsEnabled(bool enabled) { castsShadows = enabled; }

float Light::shadowDistance() { return shadowReach; }

void Light::SetShadowDistance(float distance) { shadowReach = distance; }

void Light::Fields(FieldList& fields) {
  fields("color", _color);
  fields("intensity", _intensity);
  fields("ambient", _ambient);
  fields("cullingMask", _cullingMask);
}

}  // namespace vostrel

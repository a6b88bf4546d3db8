#pragma once

#include "engine/scene/transform.h"

namespace vostrel {

class AssetResolver;
class JsonView;

/// Builds the object tree that the JSON describes (docs/formats.md) as a template: it belongs to no scene and never
/// wakes, whatever its active flag says. The caller destroys it. Throws `DataError` and then leaves nothing behind.
SceneObject* LoadTemplate(const JsonView& json, AssetResolver* assets = nullptr);

/// Copies a template or a live object with all that lies under it: names, flags, poses and stored fields. References
/// within the original lead into the copy. An active copy wakes before this returns, already under its parent.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr, Keep keep = Keep::LocalValues);

}  // namespace vostrel

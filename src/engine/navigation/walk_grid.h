#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/cell_grid.h"
#include "engine/scene/component.h"

namespace vostrel {

/// Says where a scene can be walked. The grid lies along the world's axes, with its corner where the object stands
/// when the component is enabled.
class WalkGrid : public Component {
 public:
  /// The grid of the component that was enabled first and still is, or null.
  static std::shared_ptr<const CellGrid> active();

  void Fields(FieldList& fields) override;

 protected:
  void OnFieldsFilled() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _cellSize = 1;
  std::vector<std::string> _rows;
  std::shared_ptr<const CellGrid> _grid;
};

}  // namespace vostrel

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/widgets/business_ui.h"

namespace vostrel {

class UIImage;

/// Shows a number as a row of sprites, each named `prefix` and its digit. The `UIHorizontalLayoutGroup` on its object
/// lines them up.
class UISpriteNumbers : public BusinessUI {
 public:
  /// A negative number is one sprite, named for the whole of it.
  void SetNumber(int val);

  void Fields(FieldList& fields) override;

  /// The first digit's image, which is copied for the others.
  Weak<UIImage> tmpImg;
  std::string prefix;

 private:
  void _ShowDigit(size_t index, std::string_view digit);

  int _currentVal = -1;
  std::vector<Weak<UIImage>> _imgs;
};

}  // namespace vostrel

#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace vostrel {

/// Rows of a type that only their table's manager knows.
using UntypedRows = std::vector<const void*>;

/// Rows of one table in file order. It keeps them alive and unchanged, also through the table's `Clear`.
/// The list of a key that no row has is false, and empty.
template <class Row>
class RowList {
 public:
  class Iterator {
   public:
    using value_type = Row;
    using difference_type = std::ptrdiff_t;

    explicit Iterator(const void* const* at = nullptr) : _at(at) {}
    const Row& operator*() const { return *static_cast<const Row*>(*_at); }
    Iterator& operator++() { return *this = Iterator(_at + 1); }
    Iterator operator++(int) { return Iterator(_at++); }
    bool operator==(const Iterator&) const = default;

   private:
    const void* const* _at;
  };

  RowList() = default;
  explicit RowList(std::shared_ptr<const UntypedRows> rows) : _rows(std::move(rows)) {}

  explicit operator bool() const { return _rows != nullptr; }
  size_t size() const { return _rows ? _rows->size() : 0; }
  bool empty() const { return size() == 0; }
  Iterator begin() const { return Iterator(_rows ? _rows->data() : nullptr); }
  Iterator end() const { return Iterator(_rows ? _rows->data() + _rows->size() : nullptr); }

  /// A row that may be kept without the list.
  std::shared_ptr<const Row> operator[](size_t index) const {
    return {_rows, static_cast<const Row*>((*_rows)[index])};
  }

 private:
  std::shared_ptr<const UntypedRows> _rows;
};

}  // namespace vostrel

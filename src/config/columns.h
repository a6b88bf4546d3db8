#pragma once

// The columns of a record, as its struct declares them: name, type and cell syntax, and the converter that loading
// reads the cell with. The packing tool checks tables with them and writes their reference from them.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/pfr/core.hpp>

#include "config/new_byte_converter.h"

namespace vostrel {

struct ColumnSchema {
  std::string_view name;
  /// As declared, such as "std::vector<int>".
  std::string type;
  /// A cell of that type, such as "3,3".
  std::string example;
  /// Reads a cell as loading does, and raises the same `DataError` where loading would, and one where loading would log
  /// a number that does not fit.
  void (*read)(std::string_view cell);
};

namespace column_detail {

// The compiler spells out a pointer to a member of a never-defined object in the name of a function that takes it as a
// template argument, and the spelling ends with the member's name.
template <class Row>
struct Holder {
  const Row record;
};
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wundefined-var-template"
#endif
template <class Row>
extern const Holder<Row> kNowhere;

template <class T>
struct Place {
  const T* at;
};
template <class T>
Place(const T*) -> Place<T>;

template <auto kPlace>
consteval std::string_view SpelledPlace() {
  return __PRETTY_FUNCTION__;
}

template <class Row, size_t kIndex>
consteval std::string_view FieldName() {
  constexpr std::string_view spelled = SpelledPlace<Place{&boost::pfr::get<kIndex>(kNowhere<Row>.record)}>();
  constexpr size_t end = spelled.find_first_of(")}", spelled.find("record"));
  constexpr size_t start = spelled.find_last_of(":.", end) + 1;
  return spelled.substr(start, end - start);
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

template <class T>
constexpr bool kIsList = requires(T& list) { list.emplace_back(); };

template <class T>
std::string TypeOf() {
  if constexpr (std::is_same_v<T, bool>) {
    return "bool";
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return "int";
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return "int64_t";
  } else if constexpr (std::is_same_v<T, float>) {
    return "float";
  } else if constexpr (std::is_same_v<T, double>) {
    return "double";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "std::string";
  } else if constexpr (std::is_same_v<T, Vector2>) {
    return "Vector2";
  } else if constexpr (std::is_same_v<T, Vector3>) {
    return "Vector3";
  } else if constexpr (std::is_same_v<T, IntPair>) {
    return "IntPair";
  } else if constexpr (kIsList<T>) {
    return "std::vector<" + TypeOf<typename T::value_type>() + ">";
  } else {
    using Entry = typename T::value_type;
    return "CellDict<" + TypeOf<typename Entry::first_type>() + ", " + TypeOf<typename Entry::second_type>() + ">";
  }
}

/// Lists inside lists and dictionaries stand in brackets.
template <class T>
std::string ExampleOf(bool isInner = false) {
  if constexpr (std::is_same_v<T, bool>) {
    return "1";
  } else if constexpr (std::is_integral_v<T>) {
    return "3";
  } else if constexpr (std::is_floating_point_v<T>) {
    return "1.5";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "text";
  } else if constexpr (std::is_same_v<T, Vector2>) {
    return "1_2.5";
  } else if constexpr (std::is_same_v<T, Vector3>) {
    return "1_2.5_-3";
  } else if constexpr (std::is_same_v<T, IntPair>) {
    return "1_-2";
  } else if constexpr (kIsList<T>) {
    const std::string element = ExampleOf<typename T::value_type>(true);
    const std::string list = element + "," + element;
    return isInner ? "[" + list + "]" : list;
  } else {
    using Entry = typename T::value_type;
    const std::string entry =
        ExampleOf<typename Entry::first_type>(true) + ":" + ExampleOf<typename Entry::second_type>(true);
    return entry + "," + entry;
  }
}

template <class Field>
void ReadCell(std::string_view cell) {
  static_cast<void>(NewByteConverter::To<Field>(cell));
}

}  // namespace column_detail

/// The columns of the record `Row`, in order.
template <class Row>
std::vector<ColumnSchema> ColumnsOf() {
  return [&]<size_t... kIndexes>(std::index_sequence<kIndexes...>) {
    return std::vector<ColumnSchema>{{column_detail::FieldName<Row, kIndexes>(),
                                      column_detail::TypeOf<boost::pfr::tuple_element_t<kIndexes, Row>>(),
                                      column_detail::ExampleOf<boost::pfr::tuple_element_t<kIndexes, Row>>(),
                                      &column_detail::ReadCell<boost::pfr::tuple_element_t<kIndexes, Row>>}...};
  }(std::make_index_sequence<boost::pfr::tuple_size_v<Row>>());
}

}  // namespace vostrel

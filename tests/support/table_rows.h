#pragma once

// Lets a test write a table as records, naming only the columns that matter to it:
//
//     TestPackage package;
//     SetRows<SkillCfgMgr>(package, {{.id = 1, .cdTime = 500, .dmgID = {7}}, {.id = 2}});

#include <string>
#include <type_traits>
#include <vector>

#include <boost/pfr/core.hpp>

#include "config/table.h"
#include "engine/base/format.h"
#include "support/test_package.h"

namespace vostrel {

/// A value in the cell syntax of its type. Tabs and line feeds are escaped for a row with the flag 3.
template <class T>
std::string CellText(const T& value, bool isNested = false) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "1" : "0";
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return Format("{0:0.############}", value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    std::string text = value;
    for (char& ch : text) ch = ch == '\t' ? '\x07' : ch == '\n' ? '\x08' : ch;
    return text;
  } else if constexpr (requires { value.first; }) {
    return CellText(value.first) + ":" + CellText(value.second, true);
  } else if constexpr (requires { value.begin(); }) {
    std::string text;
    for (const auto& element : value) text += "," + CellText(element, true);
    text.erase(0, 1);
    return isNested ? "[" + text + "]" : text;
  } else {
    std::string text;
    boost::pfr::for_each_field(value, [&](auto component) { text += "_" + CellText(component); });
    return text.substr(1);
  }
}

/// Makes these the table's rows, from its next lookup on.
template <class Mgr>
void SetRows(const TestPackage& package, const std::vector<typename Mgr::Row>& rows) {
  std::string file = "header\n";
  for (const auto& row : rows) {
    file += '3';
    boost::pfr::for_each_field(row, [&](const auto& field) { file += CellText(field) + '\t'; });
    file.back() = '\n';
  }
  package.SetData(Format("Cfg/{0}", Mgr::kName), std::move(file));
  Mgr::Clear();
}

}  // namespace vostrel

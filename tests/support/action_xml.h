#pragma once

// Writes the elements of action-set files.

#include <string>
#include <vector>

namespace vostrel {

struct XmlProperty {
  std::string name;
  std::string ctype;
  std::string value;
};

/// `attributes` stand in the element as they are: "start_time='0.2'".
inline std::string ActionXml(const std::string& type, const std::vector<XmlProperty>& properties,
                             const std::string& attributes = "") {
  std::string xml = "<action type='" + type + "' " + attributes + ">";
  for (const auto& [name, ctype, value] : properties) {
    xml += "<property name='" + name + "' ctype='" + ctype + "' value='" + value + "'/>";
  }
  return xml + "</action>";
}

inline std::string ActionSetXml(const std::string& name, const std::string& actions,
                                const std::string& type = "AST_ACT") {
  return "<action_set name='" + name + "' type='" + type + "'>" + actions + "</action_set>";
}

}  // namespace vostrel

// SPDX-License-Identifier: MIT
#pragma once
#include <cctype>
#include <string>

namespace test {

/// A case's readable name made fit for a GoogleTest parameter name (letters, digits and '_').
inline std::string paramName(std::string name) {
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

/// For INSTANTIATE_TEST_SUITE_P: names each case by its `name` member.
struct ByName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return paramName(info.param.name);
  }
};

}  // namespace test

// SPDX-License-Identifier: MIT
#pragma once
// PolicyManager: the menu's privacy-policy entry.
#include "publisher/HostContract.h"
#include "publisher/HostServiceEntry.h"

/// The privacy-policy entry: stays unless the host answers "-1"; a click opens the host's page.
class PolicyManager : public HostPageEntry<PolicyManager> {
  EF_COMPONENT(PolicyManager)
 public:
  static constexpr std::string_view kRequest = HostContract::SetPolicy;
  static constexpr std::string_view kAnswer = HostContract::setPolicy;
  static constexpr std::string_view kClick = HostContract::Policy;
  static constexpr const char* kReadyLog = "隐私政策检测器已就绪";

  void SetPolicy(const std::string& PolicyManagerName, const std::string& SetMethod, const std::string& testValue) {
    sendRequest(PolicyManagerName, SetMethod, testValue);
  }
  void request(const std::string& a, const std::string& b, const std::string& c) { SetPolicy(a, b, c); }
  /// The host's answer.
  void setPolicy(const std::string& value) { answer(value); }
  /// Click: the host opens its policy page.
  void Policy() { openPage(); }
};

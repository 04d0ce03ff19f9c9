// SPDX-License-Identifier: MIT
#pragma once
// MoreGameManager: the menu's more-games entry.
#include "publisher/HostContract.h"
#include "publisher/HostServiceEntry.h"

/// The more-games entry: stays unless the host answers "-1"; a click opens the host's page.
class MoreGameManager : public HostPageEntry<MoreGameManager> {
  EF_COMPONENT(MoreGameManager)
 public:
  static constexpr std::string_view kRequest = HostContract::SetMoreGame;
  static constexpr std::string_view kAnswer = HostContract::setMoreGame;
  static constexpr std::string_view kClick = HostContract::MoreGame;
  static constexpr const char* kReadyLog = "更多精彩检测器已就绪";

  void SetMoreGame(const std::string& MoreGameManagerName, const std::string& SetMethod, const std::string& testValue) {
    sendRequest(MoreGameManagerName, SetMethod, testValue);
  }
  void request(const std::string& a, const std::string& b, const std::string& c) { SetMoreGame(a, b, c); }
  /// The host's answer.
  void setMoreGame(const std::string& value) { answer(value); }
  /// Click: the host opens its more-games page.
  void MoreGame() { openPage(); }
};

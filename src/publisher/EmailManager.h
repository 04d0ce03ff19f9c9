// SPDX-License-Identifier: MIT
#pragma once
// EmailManager: the menu's customer-service address.
#include <optional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/UI.h"
#include "publisher/HostContract.h"
#include "publisher/HostServiceEntry.h"

/// The customer-service address: stays unless the host answers "-1"; any other answer is the
/// account shown in the label, after the prefix in the player's language ("客服邮箱：" in
/// Chinese) and before the mail-domain suffix.
class EmailManager : public HostServiceEntry<EmailManager> {
  EF_COMPONENT(EmailManager)
 public:
  static constexpr std::string_view kRequest = HostContract::SetEmail;
  static constexpr std::string_view kAnswer = HostContract::setEmail;
  static constexpr const char* kReadyLog = "邮箱检测器已就绪";

  /// The label for the address; the object's own label when left empty.
  platform::Ref<platform::Text> EmailNum;
  /// The mail-domain suffix put after the account.
  std::string MailSuffix = "@qq.com";

  void onCreate() override;

  void SetEmail(const std::string& EmailManagerName, const std::string& SetMethod, const std::string& testValue) {
    sendRequest(EmailManagerName, SetMethod, testValue);
  }
  void request(const std::string& a, const std::string& b, const std::string& c) { SetEmail(a, b, c); }
  /// After each request the entry's own button, if any, stops taking clicks.
  void afterRequest();
  /// The host's answer.
  void setEmail(const std::string& value) { answer(value); }
  void onShownAnswer(const std::string& value);
  /// The label follows the player's language (its prefix) once the host has answered.
  void onFrame() override;

 private:
  void showAddress();
  std::optional<std::string> account_;
};

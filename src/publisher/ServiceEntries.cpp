// SPDX-License-Identifier: MIT
#include "publisher/EmailManager.h"
#include "publisher/MoreGameManager.h"
#include "publisher/PolicyManager.h"

// If FirstEnable is loaded as true, afterRequest returns early and adds no click handler.
void PolicyManager::describe(platform::TypeBuilder<PolicyManager>& t) {
  t.field("TestValue", &PolicyManager::TestValue)
      .field("FirstEnable", &PolicyManager::FirstEnable)
      .op("setPolicy", &PolicyManager::setPolicy)
      .op("Policy", &PolicyManager::Policy);
}

void MoreGameManager::describe(platform::TypeBuilder<MoreGameManager>& t) {
  t.field("TestValue", &MoreGameManager::TestValue)
      .field("FirstEnable", &MoreGameManager::FirstEnable)
      .op("setMoreGame", &MoreGameManager::setMoreGame)
      .op("MoreGame", &MoreGameManager::MoreGame);
}

void EmailManager::describe(platform::TypeBuilder<EmailManager>& t) {
  t.field("TestValue", &EmailManager::TestValue)
      .field("EmailNum", &EmailManager::EmailNum)
      .field("MailSuffix", &EmailManager::MailSuffix)
      .op("setEmail", &EmailManager::setEmail);
}

void EmailManager::onCreate() {
  HostServiceEntry::onCreate();
  // A label that is already set is kept; otherwise the Text on this object is used.
  if (!EmailNum) EmailNum.reset(gameObject().getComponent<platform::Text>());
}

void EmailManager::afterRequest() {
  if (auto* button = gameObject().getComponent<platform::Button>()) button->setEnabled(false);
}

void EmailManager::onShownAnswer(const std::string& value) {
  account_ = value;
  showAddress();
}

void EmailManager::onFrame() {
  if (account_) showAddress();
}

void EmailManager::showAddress() {
  const platform::Engine& e = engine();
  const std::string prefix = e.strings().has("email.prefix") ? e.word("email.prefix") : "客服邮箱：";
  std::string text = prefix + *account_ + MailSuffix;
  if (EmailNum->text != text) EmailNum->text = std::move(text);
}

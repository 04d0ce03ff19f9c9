// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"

/// What the three publisher entries of the menu share: whenever the entry is enabled it asks the
/// host whether to stay (the request names this object and the answer operation), and an answer of
/// "-1" hides it. `Self` supplies the names and what else an answer or a click does:
///   static constexpr std::string_view kRequest, kAnswer;  // host method, answer operation
///   static constexpr const char* kReadyLog;               // logged when the entry is made
///   void afterRequest();                                   // after each request
///   void onShownAnswer(const std::string& value);          // an answer other than "-1"
template <class Self>
class HostServiceEntry : public platform::Behaviour {
 public:
  /// Sent to the host as the request's third argument.
  std::string TestValue = "-1";

  void onCreate() override { engine().log().write(Self::kReadyLog); }

  void onEnable() override {
    self().request(gameObject().name(), std::string(Self::kAnswer), TestValue);
    self().afterRequest();
  }

 protected:
  /// The request: the host method with receiver object, receiver operation and test value.
  void sendRequest(const std::string& receiver, const std::string& method, const std::string& testValue) {
    engine().callHost(std::string(Self::kRequest), {receiver, method, testValue});
  }

  /// The host's answer.
  void answer(const std::string& value) {
    if (value == "-1") {
      engine().log().write("隐藏" + gameObject().name());
      gameObject().setActive(false);
      return;
    }
    self().onShownAnswer(value);
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

/// The entries that open a host page when clicked: the click handler is added on the first enable
/// only, so showing the entry again never adds a second one.
template <class Self>
class HostPageEntry : public HostServiceEntry<Self> {
 public:
  /// Set once the click handler is attached.
  bool FirstEnable = false;

  void afterRequest() {
    if (FirstEnable) return;
    FirstEnable = true;
    if (auto* button = this->gameObject().template getComponent<platform::Button>())
      button->onClick.push_back(platform::EventBinding{{}, true, std::string(Self::kClick), {}});
  }
  void onShownAnswer(const std::string&) {}

 protected:
  void openPage() { this->engine().callHost(std::string(Self::kClick)); }
};

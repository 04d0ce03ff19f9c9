// SPDX-License-Identifier: MIT
#include "menu/languageSwitch.h"

#include "platform/engine/Engine.h"

void languageSwitch::describe(platform::TypeBuilder<languageSwitch>& t) {
  t.field("chinese", &languageSwitch::chinese)
      .field("english", &languageSwitch::english)
      .field("onColor", &languageSwitch::onColor)
      .field("offColor", &languageSwitch::offColor)
      .op("Chinese", &languageSwitch::Chinese)
      .op("English", &languageSwitch::English);
}

void languageSwitch::onFrame() {
  const bool inChinese = engine().language() == platform::Strings::Chinese;
  chinese->color = inChinese ? onColor : offColor;
  // Any language other than Chinese lights the English half.
  english->color = inChinese ? offColor : onColor;
}

void languageSwitch::Chinese() { choose(platform::Strings::Chinese); }
void languageSwitch::English() { choose(platform::Strings::English); }

void languageSwitch::choose(int language) {
  platform::SettingsStore& store = engine().settings();
  store.set(platform::Strings::kLanguageKey, language);
  store.save();
}

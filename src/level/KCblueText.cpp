// SPDX-License-Identifier: MIT
#include "level/KCblueText.h"

#include <string>

#include "platform/core/ClassState.h"

void KCblueText::describe(platform::TypeBuilder<KCblueText>& t) {
  t.field("keyOK", &KCblueText::keyOK)
      .field("key", &KCblueText::key)
      .field("textkey", &KCblueText::textkey)
      .op("InitKc", &KCblueText::InitKc)
      .op("DestroyKimcuong", &KCblueText::DestroyKimcuong);
}

void KCblueText::onCreate() { Instance.reset(this); }

void KCblueText::onStart() { keyOK = false; }

void KCblueText::InitKc(int index) {
  if (index != 0) return;
  ++key;
  ++held_;
  showCount();
}

void KCblueText::DestroyKimcuong(int index) {
  if (index == 0) {
    --key;
    showCount();
  }
  // With three diamonds key runs 3, 2, 1, 0, and the last take sets keyOK. The test is made only
  // on a take, so a level with none keeps keyOK false.
  if (key == 0) keyOK = true;
}

// The label reads a space and the count: " 3".
// (Appended, not `" " + to_string(key)`: GCC 12 at -O3 warns falsely on that form.)
void KCblueText::showCount() {
  std::string label = " ";
  label += std::to_string(key);
  textkey->text = std::move(label);
}

void KCblueText::registerClassState() {
  using platform::ClassState;
  ClassState::value("KCblueText.Instance.key", []() -> ClassState::Value {
    if (KCblueText* k = Instance.get()) return k->key;
    return nullptr;
  });
  ClassState::value("KCblueText.Instance.keyOK", []() -> ClassState::Value {
    if (KCblueText* k = Instance.get()) return k->keyOK;
    return nullptr;
  });
  ClassState::reset([] { Instance.reset(); });
  ClassState::keep(Instance);
}

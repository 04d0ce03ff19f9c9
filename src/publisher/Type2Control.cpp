// SPDX-License-Identifier: MIT
#include "publisher/Type2Control.h"

#include "publisher/PromotionPanel.h"

void Type2Control::describe(platform::TypeBuilder<Type2Control>& t) { promotion::describePanel(t); }

void Type2Control::onStart() { promotion::sizeScrollView(*_rect, SizeScrollView); }

// SPDX-License-Identifier: MIT
// The UI's string table: keyed labels show the player's language, follow a change of it, and the
// table rejects malformed entries with one line naming the key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/DataError.h"
#include "platform/data/Strings.h"
#include "platform/ui/UI.h"
#include "support/TestEngine.h"

using platform::Strings;

// The Chinese text comes first in an entry and the English second. A second text that is absent or
// empty gives way to the Chinese one, as does language 7, and a key the table lacks comes back as
// its own name.
TEST(Strings, TextFallsBackToChineseAndShowsUnknownKeys) {
  Strings s;
  s.load(nlohmann::json::parse(R"({"a": ["甲", "A"], "b": ["乙"], "c": ["丙", ""]})"), "strings.json");
  struct Case {
    const char* key;
    int language;
    const char* shown;
  };
  const Case cases[] = {{"a", Strings::Chinese, "甲"},
                        {"a", Strings::English, "A"},
                        {"b", Strings::English, "乙"},
                        {"c", Strings::English, "丙"},
                        {"a", 7, "甲"},
                        {"missing", Strings::English, "missing"}};
  for (const Case& c : cases) EXPECT_EQ(s.text(c.key, c.language), c.shown) << c.key << " in " << c.language;
}

TEST(Strings, MalformedEntriesNameTheFileAndTheKey) {
  // In turn: a bare string instead of a list, an empty list, an empty Chinese text, a number as
  // the English text, and one text too many.
  const char* bad[] = {R"({"k": "text"})", R"({"k": []})", R"({"k": ["", "E"]})", R"({"k": ["中", 3]})", R"({"k": ["a", "b", "c"]})"};
  for (const char* text : bad) {
    Strings s;
    try {
      s.load(nlohmann::json::parse(text), "strings.json");
      // Reached only if load returned without throwing; without this line an accepted bad entry
      // would pass unnoticed.
      ADD_FAILURE() << text << " was accepted";
    } catch (const platform::DataError& e) {
      // rfind from position 0 can match only at the start, so this fixes the prefix and leaves the
      // rest of the wording free.
      EXPECT_EQ(std::string(e.what()).rfind("strings.json: k: ", 0), 0u) << e.what();
    }
  }
}

TEST(Strings, LocaleChoosesTheLanguage) {
  struct Case {
    const char* locale;
    int language;
  };
  const Case cases[] = {{"zh_CN.UTF-8", Strings::Chinese}, {"zh_TW", Strings::Chinese}, {"en_US.UTF-8", Strings::English},
                        {"de_DE", Strings::English},       {"C", Strings::English},     {"C.UTF-8", Strings::English},
                        {"POSIX", Strings::English},       {"", Strings::English}};
  for (const Case& c : cases) EXPECT_EQ(Strings::languageOfLocale(c.locale), c.language) << c.locale;
}

TEST(Strings, NoLocaleAtAllMeansEnglish) {
  // The variables are put back afterwards: other tests run in this process.
  const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved;
  for (const char* v : vars) {
    const char* value = std::getenv(v);
    saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    unsetenv(v);
  }
  EXPECT_EQ(Strings::systemLanguage(), Strings::English);
  setenv("LANG", "zh_CN.UTF-8", 1);
  EXPECT_EQ(Strings::systemLanguage(), Strings::Chinese);
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_EQ(Strings::systemLanguage(), Strings::English) << "LC_ALL comes first";
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (saved[i]) setenv(vars[i], saved[i]->c_str(), 1);
    else unsetenv(vars[i]);
  }
}

TEST(Strings, KeyedLabelsFollowTheLanguageSetting) {
  auto engine = test::makeEngine();
  platform::GameObject* o = engine->scene().create("Label");
  auto* label = o->addComponent<platform::Text>();
  label->key = "button.replay";
  // Only the setting changes, never the label, so frames must run before the text is looked at.
  engine->settings().set(Strings::kLanguageKey, Strings::English);
  test::frames(*engine);
  EXPECT_EQ(label->text, "Replay");
  engine->settings().set(Strings::kLanguageKey, Strings::Chinese);
  test::frames(*engine);
  EXPECT_EQ(label->text, "重玩");
  engine->settings().set(Strings::kLanguageKey, 42);  // garbage in the settings file
  test::frames(*engine);
  EXPECT_EQ(label->text, "重玩");
}

// A panel opened in the middle of a frame (a routine shows the victory panel) is drawn that same
// frame: its keyed labels have their words as they come into view, not one frame later.
TEST(Strings, AKeyedLabelShownMidFrameHasItsWordsAtOnce) {
  auto engine = test::makeEngine();
  engine->settings().set(Strings::kLanguageKey, Strings::English);
  platform::GameObject* panel = engine->scene().create("Panel");
  platform::GameObject* o = engine->scene().create("Label", panel);
  auto* label = o->addComponent<platform::Text>();
  label->key = "button.next";
  panel->setActive(false);
  test::frames(*engine);
  EXPECT_EQ(label->text, "");
  panel->setActive(true);
  EXPECT_EQ(label->text, "Next");
}

TEST(Strings, EveryKeyTheShippedUiNamesIsInTheTable) {
  auto engine = test::makeEngine();
  ASSERT_EQ(engine->loadSceneNow(test::fixture("scenes/level-door.json")), std::nullopt);
  int keyed = 0;
  for (auto& o : engine->scene().objects())
    if (auto* t = o->getComponent<platform::Text>(); t && !t->key.empty()) {
      ++keyed;
      EXPECT_TRUE(engine->strings().has(t->key)) << o->path() << ": " << t->key;
    }
  // A scene without keyed labels would skip the check above and pass without having tested
  // anything.
  EXPECT_GT(keyed, 10);
}

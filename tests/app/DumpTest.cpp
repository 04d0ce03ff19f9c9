// SPDX-License-Identifier: MIT
// The dump is written whatever bytes reached the log: host callbacks naming objects in raw bytes,
// names cut at the gate's length limit, settings files quoted in their warning line.
#include <gtest/gtest.h>

#include <fstream>

#include "app/Dump.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

TEST(Dump, IsWrittenWhenLogLinesCameFromRawBytes) {
  test::TempDir dir("dump-bytes");
  std::ofstream(dir / "settings.json", std::ios::binary) << "{\"\xFF\xFE\": 1}";
  platform::EngineConfig config;
  config.assets = EF_SOURCE_ASSETS;
  config.settingsFile = dir / "settings.json";
  platform::Engine engine(config);
  registerGame(engine);
  if (auto warning = engine.settings().load()) engine.log().write(*warning);
  ASSERT_EQ(engine.loadSceneNow("fixture-door"), std::nullopt);

  const std::string cutMidCharacter = std::string(79, 'a') + "\xC3\xA9";  // é straddles byte 80
  engine.postHostCallback({"\xFF\xFEObj", "setPolicy", std::string("\xC0\xAF")});
  engine.postHostCallback({cutMidCharacter, "setEmail", std::nullopt});
  engine.postHostCallback({"ShowADManager", "\xE7\x81", std::nullopt});
  test::frames(engine, 2);

  std::string text;
  ASSERT_NO_THROW(text = makeDump(engine).dump(1));
  const auto dump = nlohmann::json::parse(text);
  int hostLines = 0;
  for (const auto& line : dump["log"]) hostLines += line.get<std::string>().rfind("host callback ignored: ", 0) == 0;
  EXPECT_EQ(hostLines, 3) << text;
  EXPECT_NE(text.find(std::string(79, 'a') + "..."), std::string::npos) << "the name is cut before the whole character";
  EXPECT_EQ(dump["logDropped"], 0);
}

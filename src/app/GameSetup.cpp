#include "app/GameSetup.h"

#include <cstdlib>

#include "art/Art.h"

#include "characters/FireController.h"
#include "characters/IceController.h"
#include "characters/touchButton.h"
#include "level/ImgeText.h"
#include "level/InputManager.h"
#include "level/LevelMap.h"
#include "level/cameraFollowPlayer.h"
#include "level/changeImage.h"
#include "level/victoryDiamonds.h"
#include "level/KCblueText.h"
#include "level/KimCuong.h"
#include "level/OpenDoor.h"
#include "mechanisms/aroundMe.h"
#include "menu/AudioControl.h"
#include "menu/DDOL.h"
#include "menu/DontDesTroyObject.h"
#include "menu/RateGameCallColtrol.h"
#include "menu/buttonStartGame.h"
#include "menu/buttongSoundControl.h"
#include "menu/languageSwitch.h"
#include "menu/menuKeyboard.h"
#include "menu/selectLevel.h"
#include "menu/splPageControl.h"
#include "menu/starControl.h"
#include "platform/ClassState.h"
#include "platform/Engine.h"
#include "publisher/ADManager.h"
#include "publisher/EmailManager.h"
#include "publisher/HostCallbackGate.h"
#include "publisher/MoreGameManager.h"
#include "publisher/PolicyManager.h"
#include "publisher/Type1Control.h"
#include "publisher/Type2Control.h"
#include "publisher/Type3Control.h"
#include "publisher/itemMoreGame.h"
#include "publisher/hosts/DesktopHostOverlay.h"

void registerGame(platform::Engine& engine) {
  static const bool classStateRegistered = [] {
    InputManager::registerClassState();
    FireController::registerClassState();
    IceController::registerClassState();
    KCblueText::registerClassState();
    OpenDoor::registerClassState();
    ADManager::registerClassState();
    AudioControl::registerClassState();
    RateGameCallColtrol::registerClassState();
    return true;
  }();
  (void)classStateRegistered;
  platform::ClassState::resetAll();
  auto& types = engine.types();
  types.add<touchButton>();
  types.add<FireController>();
  types.add<IceController>();
  types.add<aroundMe>();
  types.add<InputManager>();
  types.add<KCblueText>();
  types.add<KimCuong>();
  types.add<OpenDoor>();
  types.add<cameraFollowPlayer>();
  types.add<ImgeText>();
  types.add<changeImage>();
  types.add<victoryDiamonds>();
  types.add<ADManager>();
  types.add<PolicyManager>();
  types.add<MoreGameManager>();
  types.add<EmailManager>();
  types.add<DesktopHostOverlay>();
  types.add<splPageControl>();
  types.add<buttonStartGame>();
  types.add<selectLevel>();
  types.add<AudioControl>();
  types.add<buttongSoundControl>();
  types.add<starControl>();
  types.add<RateGameCallColtrol>();
  types.add<DDOL>();
  types.add<DontDesTroyObject>();
  types.add<languageSwitch>();
  types.add<menuKeyboard>();
  types.add<itemMoreGame>();
  types.add<Type1Control>();
  types.add<Type2Control>();
  types.add<Type3Control>();
  level::registerLevelMaps();
  art::registerPictures();
  HostCallbackGate::install(engine);
}

std::filesystem::path findAssets(const char* argv0) {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("EMBERFROST_ASSETS"); env && *env) return fs::path(env);
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  if (!ec) {
    for (fs::path candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "share" / "emberfrost" / "assets"})
      if (fs::exists(candidate / "scenes.json")) return candidate;
  }
  return fs::path(EF_SOURCE_ASSETS);
}

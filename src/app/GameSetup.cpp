// SPDX-License-Identifier: MIT
#include "app/GameSetup.h"

#include <cstdlib>

#include "app/GhostRun.h"
#include "art/Art.h"
#include "characters/FireController.h"
#include "characters/IceController.h"
#include "characters/touchButton.h"
#include "level/DeadEnd.h"
#include "level/HintReplay.h"
#include "level/ImgeText.h"
#include "level/InputManager.h"
#include "level/KCblueText.h"
#include "level/KimCuong.h"
#include "level/LevelMap.h"
#include "level/OpenDoor.h"
#include "level/cameraFollowPlayer.h"
#include "level/changeImage.h"
#include "level/doorNotice.h"
#include "level/levelNumber.h"
#include "level/reviveCause.h"
#include "level/tutorialSign.h"
#include "level/victoryDiamonds.h"
#include "mechanisms/BoxReturn.h"
#include "mechanisms/ControllRope3.h"
#include "mechanisms/DestroyLv.h"
#include "mechanisms/DestroyMe.h"
#include "mechanisms/InitBongBong.h"
#include "mechanisms/LeverArm.h"
#include "mechanisms/SlowZone.h"
#include "mechanisms/VentWarning.h"
#include "mechanisms/aroundMe.h"
#include "mechanisms/bongBongNo.h"
#include "mechanisms/boxBienMat.h"
#include "mechanisms/controllerRope.h"
#include "mechanisms/controllerRope2.h"
#include "mechanisms/gatCan.h"
#include "mechanisms/nemTuyet.h"
#include "mechanisms/phanLuc.h"
#include "mechanisms/snowBall.h"
#include "mechanisms/tiaLaze.h"
#include "menu/AudioControl.h"
#include "menu/DDOL.h"
#include "menu/DontDesTroyObject.h"
#include "menu/Progress.h"
#include "menu/RateGameCallColtrol.h"
#include "menu/SaveNotice.h"
#include "menu/bgMusic.h"
#include "menu/buttonStartGame.h"
#include "menu/buttongSoundControl.h"
#include "menu/languageSwitch.h"
#include "menu/menuKeyboard.h"
#include "menu/selectLevel.h"
#include "menu/splPageControl.h"
#include "menu/starControl.h"
#include "platform/core/ClassState.h"
#include "platform/engine/Engine.h"
#include "publisher/ADManager.h"
#include "publisher/EmailManager.h"
#include "publisher/HostCallbackGate.h"
#include "publisher/MoreGameManager.h"
#include "publisher/PolicyManager.h"
#include "publisher/Type1Control.h"
#include "publisher/Type2Control.h"
#include "publisher/Type3Control.h"
#include "publisher/hosts/DesktopHostNote.h"
#include "publisher/hosts/DesktopHostOverlay.h"
#include "publisher/itemMoreGame.h"

void registerGame(platform::Engine& engine) {
  static const bool classStateRegistered = [] {
    InputManager::registerClassState();
    FireController::registerClassState();
    IceController::registerClassState();
    KCblueText::registerClassState();
    OpenDoor::registerClassState();
    ADManager::registerClassState();
    controllerRope::registerClassState();
    ControllRope3::registerClassState();
    snowBall::registerClassState();
    AudioControl::registerClassState();
    RateGameCallColtrol::registerClassState();
    HintReplay::registerClassState();
    // The hint plays a level's solution in an engine of its own, which only the app can make.
    GhostReplay::play = playSolution;
    SaveNotice::registerClassState();
    return true;
  }();
  (void)classStateRegistered;
  platform::ClassState::resetAll();
  auto& types = engine.types();
  types.add<touchButton>();
  types.add<FireController>();
  types.add<IceController>();
  types.add<aroundMe>();
  types.add<controllerRope>();
  types.add<ControllRope3>();
  types.add<controllerRope2>();
  types.add<gatCan>();
  types.add<tiaLaze>();
  types.add<InitBongBong>();
  types.add<bongBongNo>();
  types.add<DestroyMe>();
  types.add<DestroyLv>();
  types.add<boxBienMat>();
  types.add<nemTuyet>();
  types.add<snowBall>();
  types.add<phanLuc>();
  types.add<LeverArm>();
  types.add<VentWarning>();
  types.add<SlowZone>();
  types.add<BoxReturn>();
  types.add<InputManager>();
  types.add<KCblueText>();
  types.add<KimCuong>();
  types.add<OpenDoor>();
  types.add<cameraFollowPlayer>();
  types.add<ImgeText>();
  types.add<changeImage>();
  types.add<victoryDiamonds>();
  types.add<HintReplay>();
  types.add<DeadEnd>();
  types.add<levelNumber>();
  types.add<doorNotice>();
  types.add<reviveCause>();
  types.add<tutorialSign>();
  types.add<ADManager>();
  types.add<PolicyManager>();
  types.add<MoreGameManager>();
  types.add<EmailManager>();
  types.add<DesktopHostOverlay>();
  types.add<DesktopHostNote>();
  types.add<splPageControl>();
  types.add<buttonStartGame>();
  types.add<selectLevel>();
  types.add<AudioControl>();
  types.add<buttongSoundControl>();
  types.add<bgMusic>();
  types.add<starControl>();
  types.add<RateGameCallColtrol>();
  types.add<DDOL>();
  types.add<DontDesTroyObject>();
  types.add<languageSwitch>();
  types.add<SaveNotice>();
  types.add<menuKeyboard>();
  types.add<itemMoreGame>();
  types.add<Type1Control>();
  types.add<Type2Control>();
  types.add<Type3Control>();
  level::registerLevelMaps(engine.sceneFormats());
  art::registerPictures(engine.pictures());
  HostCallbackGate::install(engine);
  // Two copies of the game saving at once never take back a won level or the rating.
  for (const char* grows : {Progress::kEasyProgressKey, Progress::kNormalProgressKey, Progress::kNormalModeOpenKey})
    engine.settings().setMergeRule(grows, platform::SettingsStore::Merge::Highest);
  for (const char* kept : {Progress::kRatedKey, Progress::kVictoryKey}) engine.settings().setMergeRule(kept, platform::SettingsStore::Merge::Kept);
}

std::vector<std::filesystem::path> assetCandidates(const std::filesystem::path& exe) {
  const std::filesystem::path dir = exe.parent_path();
  // With EF_ASSETS_FROM_BINDIR as ../share/emberfrost/assets, /opt/game/bin/emberfrost gives
  // /opt/game/share/emberfrost/assets and then /opt/game/bin/assets. The .. is folded by text
  // alone, so the folder need not exist.
  return {(dir / EF_ASSETS_FROM_BINDIR).lexically_normal(), dir / "assets"};
}

std::optional<std::filesystem::path> findAssets(const char* argv0, std::vector<std::filesystem::path>* tried) {
  namespace fs = std::filesystem;
  // An override is returned as it is, without looking for scenes.json; an empty variable counts as
  // unset.
  if (const char* env = std::getenv("EMBERFROST_ASSETS"); env && *env) return fs::path(env);
  std::error_code ec;
  // The link is resolved to the real binary, so starting the game through a symlink still finds
  // the assets beside its true location.
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  // absolute() sets ec anew, so the next test gives up only when argv0 is null or fails as well.
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  if (ec) return std::nullopt;
  for (const fs::path& candidate : assetCandidates(exe)) {
    if (fs::exists(candidate / "scenes.json", ec)) return candidate;
    if (tried) tried->push_back(candidate);
  }
  return std::nullopt;
}

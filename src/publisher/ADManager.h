// SPDX-License-Identifier: MIT
#pragma once
// ADManager: the game's one entry to the native host: adverts and rewarded videos.
#include <string>

#include "platform/core/TypeInfo.h"
#include "publisher/RewardCallBackScripts.h"

namespace platform {
class Scene;
}

/// The game's one entry to the app's native host: adverts, rewarded videos and the reward report
/// that runs the pending reward actions. Lives on the object "ShowADManager", which survives scene
/// loads.
class ADManager : public platform::Behaviour {
  EF_COMPONENT(ADManager)
 public:
  /// The one bridge; set only by Instance.
  static inline platform::Ref<ADManager> instance;
  /// The bridge, made on an object "ShowADManager" of `scene` when there is none.
  static ADManager& Instance(platform::Scene& scene);

  /// A bridge placed on an object of another name takes the contract's name.
  void onCreate() override;
  void onStart() override;

  /// Calls the host method str with no arguments.
  void ShowAD(const std::string& str);
  /// Logs str, then calls the host method str with one argument.
  void ShowAD(const std::string& str, const std::string& arg);

  void ShowPause();
  void ShowStartGame();
  void ShowDie();
  void ShowYS();
  void ShowCtrl();
  void CleanPackageData();
  void ExitGame();

  /// Asks the host for the rewarded video `name`; str and str1 name the receiver and are not sent.
  void ShowVideo(const std::string& name, const std::string& str, const std::string& str1);
  void ShowVideo(const std::string& name, const std::string& str, const std::string& str1, const std::string& arg);

  /// Adds an action to run when the reward arrives, then asks the host for the video.
  void SetAction(RewardAction action);
  /// The host's report of an earned reward: runs every pending action in order and empties the list.
  void RewardCallBack();

  /// Registers the class-wide values and their start values.
  static void registerClassState();
};

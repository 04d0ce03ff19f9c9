// SPDX-License-Identifier: MIT
#include "publisher/ADManager.h"

#include "platform/core/ClassState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "publisher/HostContract.h"

RewardAction RewardAction::heldBy(const platform::GameObject& owner, std::function<void()> run) { return {std::move(run), owner.handle()}; }

void ADManager::describe(platform::TypeBuilder<ADManager>& t) {
  // ShowAD is overloaded, so the cast picks the one-argument form; the form with an argument is
  // not registered here.
  t.op("ShowPause", &ADManager::ShowPause)
      .op("ShowStartGame", &ADManager::ShowStartGame)
      .op("ShowDie", &ADManager::ShowDie)
      .op("ShowYS", &ADManager::ShowYS)
      .op("ShowCtrl", &ADManager::ShowCtrl)
      .op("CleanPackageData", &ADManager::CleanPackageData)
      .op("ExitGame", &ADManager::ExitGame)
      .op("RewardCallBack", &ADManager::RewardCallBack)
      .op("ShowAD", static_cast<void (ADManager::*)(const std::string&)>(&ADManager::ShowAD));
}

ADManager& ADManager::Instance(platform::Scene& scene) {
  // scene matters only when there is no instance yet: the object is then created under the
  // contract name, so onCreate finds nothing to rename.
  if (ADManager* bridge = instance.get()) return *bridge;
  platform::GameObject* o = scene.create(std::string(HostContract::RewardObject));
  ADManager* bridge = o->addComponent<ADManager>();
  instance.reset(bridge);
  return *bridge;
}

void ADManager::onCreate() {
  if (gameObject().name() == HostContract::RewardObject) return;
  gameObject().setName(std::string(HostContract::RewardObject));
  engine().log().write("更改载体名字完毕");
}

void ADManager::onStart() {
  gameObject().setSurvivesSceneLoad(true);
  engine().log().write("不可删除单例广告类生成完毕");
}

void ADManager::ShowAD(const std::string& str) { engine().callHost(str); }

void ADManager::ShowAD(const std::string& str, const std::string& arg) {
  engine().log().write(str);
  engine().callHost(str, {arg});
}

namespace {
// Each advert operation: one host method, then its log line (if any).
void advert(ADManager& m, std::string_view method, const char* line) {
  // A null line means no log, as for CleanPackageData. The log is written after the host call
  // returns and does not tell whether an advert appeared.
  m.ShowAD(std::string(method));
  if (line) m.engine().log().write(line);
}
}  // namespace

void ADManager::ShowPause() { advert(*this, HostContract::ShowPause, "ShowPause调用成功"); }
void ADManager::ShowStartGame() { advert(*this, HostContract::ShowStartGame, "ShowStartGame调用成功"); }
void ADManager::ShowDie() { advert(*this, HostContract::ShowDie, "ShowDie调用成功"); }
void ADManager::ShowYS() { advert(*this, HostContract::ShowYS, "原生调用成功"); }
void ADManager::ShowCtrl() { advert(*this, HostContract::ShowCtrl, "ShowCtrl调用成功"); }
void ADManager::CleanPackageData() { advert(*this, HostContract::CleanPackageData, nullptr); }
void ADManager::ExitGame() { advert(*this, HostContract::Exit, "退出游戏调用成功"); }

// Only name reaches the host; the two unnamed arguments are not passed on.
void ADManager::ShowVideo(const std::string& name, const std::string&, const std::string&) {
  ShowAD(name);
  engine().log().write(name + "激励调用成功");
}

void ADManager::ShowVideo(const std::string& name, const std::string&, const std::string&, const std::string& arg) {
  ShowAD(name, arg);
  engine().log().write(name + "激励调用成功");
}

void ADManager::SetAction(RewardAction action) {
  // Queued before the host is asked, so an answer arriving during the call already finds the
  // action.
  RewardCallBackScripts::MyRewardCallBack.push_back(std::move(action));
  ShowVideo(std::string(HostContract::ShowVideo), std::string(HostContract::RewardObject), std::string(HostContract::RewardCallBack));
}

void ADManager::RewardCallBack() {
  // The list is taken before anything runs: an action added by a running action waits for the next
  // reward, and a failing or stale action neither stops the others nor leaves the list half-run.
  std::vector<RewardAction> pending;
  pending.swap(RewardCallBackScripts::MyRewardCallBack);
  for (RewardAction& a : pending) {
    if (!a.alive()) {
      engine().log().write("reward action dropped: its scene has ended");
      continue;
    }
    // An empty function is skipped, since calling it would throw.
    if (a.run) engine().guard(&gameObject(), "reward action", a.run);
  }
}

void ADManager::registerClassState() {
  platform::ClassState::value("ADManager.instance", []() -> platform::ClassState::Value {
    if (ADManager* m = instance.get()) return m->gameObject().name();
    return nullptr;
  });
  platform::ClassState::value("RewardCallBackScripts.MyRewardCallBack",
                              [] { return static_cast<int>(RewardCallBackScripts::MyRewardCallBack.size()); });
  platform::ClassState::reset([] {
    instance.reset();
    RewardCallBackScripts::MyRewardCallBack.clear();
  });
  platform::ClassState::keep(instance, RewardCallBackScripts::MyRewardCallBack);
}

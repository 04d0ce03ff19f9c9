// SPDX-License-Identifier: MIT
#include "mechanisms/InitBongBong.h"

#include <algorithm>

#include "platform/engine/Engine.h"

void InitBongBong::describe(platform::TypeBuilder<InitBongBong>& t) {
  t.field("index", &InitBongBong::index)
      .field("index2", &InitBongBong::index2)
      .field("timeXuathien", &InitBongBong::timeXuathien)
      .field("timeLienTuc", &InitBongBong::timeLienTuc)
      .field("pos", &InitBongBong::pos)
      .field("bongBong", &InitBongBong::bongBong)
      .field("lienTuc", &InitBongBong::lienTuc)
      .required("bongBong", &InitBongBong::bongBong)
      .check([](const InitBongBong& e) -> std::string {
        if (e.pos.empty()) return "pos: an emitter needs at least one spawn point";
        for (std::size_t i = 0; i < e.pos.size(); ++i)
          if (!e.pos[i]) return "pos[" + std::to_string(i) + "]: required reference is not set";
        return "";
      });
}

void InitBongBong::onCreate() { audioNo.reset(gameObject().getComponent<platform::AudioSource>()); }

void InitBongBong::onFrame() {
  if (xuatHien && !lienTuc) engine().startRoutine(*this, init());
  if (lienTuc && xuatHien) engine().startRoutine(*this, init2());
}

platform::Routine InitBongBong::init() {
  a = engine().random().range(0, usablePoints(index2));
  xuatHien = false;
  releaseAt_ = engine().time().time() + timeLienTuc;
  co_await platform::WaitSeconds{timeLienTuc};
  xuatHien = true;
  releaseAt_ = -1;
  release(a);
}

platform::Routine InitBongBong::init2() {
  xuatHien = false;
  releaseAt_ = engine().time().time() + timeXuathien;
  co_await platform::WaitSeconds{timeXuathien};
  xuatHien = true;
  releaseAt_ = -1;
  const int n = usablePoints(index + 1);
  for (int i = 0; i < n; ++i) release(i);
}

double InitBongBong::secondsToRelease() const { return releaseAt_ < 0 ? -1 : std::max(0.0, releaseAt_ - engine().time().time()); }

int InitBongBong::usablePoints(int wanted) {
  // An emitter with fewer spawn points than its mode asks for uses the points it has.
  const int have = static_cast<int>(pos.size());
  // Every cycle comes through here, so the flag keeps a short list from writing the same log line
  // each time.
  if (wanted > have && !reportedShort_) {
    engine().log().write(gameObject().path() + ": InitBongBong: " + std::to_string(wanted) + " spawn points wanted, " + std::to_string(have) +
                         " set; using those");
    reportedShort_ = true;
  }
  return std::min(wanted, have);
}

void InitBongBong::release(int i) {
  if (i < 0 || i >= static_cast<int>(pos.size())) return;
  if (audioNo) audioNo->play();
  const platform::Transform& at = pos[static_cast<std::size_t>(i)]->transform();
  scene().instantiate(*bongBong, at.position(), at.rotation());
}

// SPDX-License-Identifier: MIT
#include "app/InputRecorder.h"

#include <cstdio>
#include <stdexcept>

#include "app/InputScript.h"

InputRecorder::InputRecorder(const std::string& file, const std::vector<std::string>& header)
    : file_(file), out_(file, std::ios::binary | std::ios::trunc) {
  if (!out_) throw std::runtime_error(file + ": cannot write the recording");
  for (const std::string& line : header) writeLine("# " + line);
}

InputRecorder::~InputRecorder() {
  // The observer holds a pointer to this recorder, so it is removed first; the engine must
  // therefore outlive the recorder.
  if (engine_) engine_->setDeliveryObserver(nullptr);
}

void InputRecorder::attach(platform::Engine& engine) {
  engine_ = &engine;
  engine.setDeliveryObserver([this](const platform::PlatformEvent& e) { record(e); });
}

void InputRecorder::record(const platform::PlatformEvent& event) {
  if (std::optional<std::string> line = InputScript::formatLine(frame_, event)) {
    writeLine(*line);
    ++events_;
  } else {
    writeLine("# frame " + std::to_string(frame_) + ": an event the input format cannot carry (" +
              (event.kind == platform::PlatformEvent::Kind::Host ? "host " + event.object + "." + event.operation : "control " + event.path) + ")");
  }
}

void InputRecorder::finish() {
  writeLine("# end of the play: " + std::to_string(frame_) + " frames (replay with --frames " + std::to_string(frame_) + ")");
}

void InputRecorder::writeLine(const std::string& line) {
  // Flushed line by line: a killed game keeps everything recorded up to then.
  out_ << line << '\n';
  out_.flush();
  if (!out_ && !failed_) std::fprintf(stderr, "emberfrost: %s: cannot write the recording (the play goes on unrecorded)\n", file_.c_str());
  // Latched, so the warning above is printed once.
  failed_ = failed_ || !out_;
}

/*
 * Plays a timeline against the director one frame at a time: a frame's inputs are injected first,
 * then the frame runs, then its dumps are written from the state it leaves. A picture needs a
 * request before the frame and a pick-up after it, and waits in shotFrame_ for the dump writer. A
 * failed dump sets a flag that decides the result at the end, while a quit stops the loop at once.
 */
#include "app/qa_runner.hpp"

#include <algorithm>
#include <iostream>

#include "app/qa_dumps.hpp"
#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/image/png_writer.hpp"
#include "engine/services/atomic_write.hpp"
#include "engine/services/log.hpp"
#include "engine/services/settings_store.hpp"

namespace gem::app {
namespace {

bool hasShot(const std::vector<OutputStep>& outputs) {
  return std::any_of(outputs.begin(), outputs.end(), [](const OutputStep& step) {
    const auto* dump = std::get_if<Dump>(&step.command);
    return dump != nullptr && dump->kind == DumpKind::Shot;
  });
}

}  // namespace

QaRunResult QaRunner::run() {
  engine::Director& director = ctx_.director;
  // The bound is inclusive, so a timeline whose last frame is 0 still steps one frame.
  for (Frame frame = 0; frame <= timeline_.lastFrame() && !director.hasEnded(); ++frame) {
    const FrameEvents due = timeline_.eventsAt(frame);
    for (const InputEvent& input : due.inputs) {
      platform_.inject(toPlatformEvent(input, director.screenFit()));
    }
    const bool shotDue = hasShot(due.outputs);
    if (shotDue) {
      director.captureNextFrame();
    }
    director.runFrame();
    if (shotDue) {
      // Every shot due in this frame is written from this one image.
      shotFrame_ = director.takeCapturedFrame();
    }
    if (!runOutputs(due.outputs)) {
      break;
    }
  }
  return dumpFailed_ ? QaRunResult::DumpFailed : QaRunResult::Done;
}

bool QaRunner::runOutputs(const std::vector<OutputStep>& outputs) {
  for (const OutputStep& step : outputs) {
    const auto* dump = std::get_if<Dump>(&step.command);
    if (dump == nullptr) {
      return false;  // quit
    }
    // A failure leaves the return value alone: false would mean quit and cut the run short.
    if (!writeDump(*dump)) {
      std::cerr << "gem-atelier: " << step << ": the file could not be written\n";
      dumpFailed_ = true;
    }
  }
  return true;
}

bool QaRunner::writeDump(const Dump& dump) {
  const std::filesystem::path file(dump.file);
  switch (dump.kind) {
    case DumpKind::Shot: {
      if (!shotFrame_) {
        engine::log("QA shot: the frame could not be read back");
        return false;
      }
      const engine::FileWriteResult written = engine::savePngFile(*shotFrame_, file);
      if (!written.ok) {
        engine::log(written.error);
      }
      return written.ok;
    }
    case DumpKind::Tree: {
      // No running scene counts as a failed dump.
      const engine::Scene* scene = ctx_.director.runningScene();
      return scene != nullptr && engine::atomicWrite(file, sceneTreeJson(*scene, ctx_.director.overlay()));
    }
    case DumpKind::Store:
      return engine::atomicWrite(file, storeJson(ctx_.store.entries()));
    case DumpKind::Log:
      return engine::atomicWrite(file, journal_.jsonLines());
  }
  return false;
}

}  // namespace gem::app

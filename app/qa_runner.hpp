#pragma once
// Plays a QA script: steps the director one 1/60 s frame at a time, hands
// the script's touches and keys to the game at their frames (design points
// turned into window pixels with the director's fit) and writes the dumps
// after the frame they are due in. Relative file names are relative to the
// current directory.
//
//   shot FILE    PNG of the frame just stepped (the director captures it)
//   tree FILE    the running scene and the notices above it as JSON (qa_dumps.hpp)
//   store FILE   every settings-store key as JSON (qa_dumps.hpp)
//   log FILE     debug log, audio calls and host calls so far (qa_journal.hpp)
//
// A dump that cannot be written is reported on standard error with its
// script line and the run goes on; the run then ends with failure.

#include <filesystem>
#include <optional>
#include <string>

#include "app/qa_journal.hpp"
#include "app/qa_timeline.hpp"
#include "app/scripted_platform.hpp"
#include "engine/core/context.hpp"
#include "engine/image/image.hpp"

namespace gem::app {

enum class QaRunResult { Done, DumpFailed };

class QaRunner {
 public:
  QaRunner(const Timeline& timeline, const engine::Context& ctx, ScriptedPlatform& platform, QaJournal& journal)
      : timeline_(timeline), ctx_(ctx), platform_(platform), journal_(journal) {}

  // Runs up to the script's last frame, its quit, or the director's end.
  QaRunResult run();

 private:
  // False after a quit.
  bool runOutputs(const std::vector<OutputStep>& outputs);
  bool writeDump(const Dump& dump);

  const Timeline& timeline_;
  const engine::Context& ctx_;
  ScriptedPlatform& platform_;
  QaJournal& journal_;
  std::optional<engine::Image> shotFrame_;  // the frame captured for this frame's shots
  bool dumpFailed_ = false;
};

}  // namespace gem::app

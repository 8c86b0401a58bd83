// Sections: the copy of the resources; damaging them; the command line of a
// run in each kind of writable directory; reading the dumps.
#include "tests/damaged_files/damaged_run.hpp"

#include <sys/wait.h>

#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "tests/support/test_environment.hpp"

namespace gem::testing {
namespace fs = std::filesystem;
namespace {

// ---- The copy of the resources ------------------------------------------------

// A hard link costs nothing; a copy is made only where links cannot reach
// (another file system).
void linkOrCopyTree(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    const fs::path target = to / entry.path().filename();
    if (entry.is_directory()) {
      linkOrCopyTree(entry.path(), target);
      continue;
    }
    std::error_code linkError;
    fs::create_hard_link(entry.path(), target, linkError);
    if (linkError) fs::copy_file(entry.path(), target);
  }
}

// ---- Command lines ----------------------------------------------------------------

std::string quotedForShell(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The program's own command, as "$@" of the shell that runs it.
std::string programArguments(std::string_view script) {
  return quotedForShell(GEM_PROGRAM) + " --headless --resources resources --data-dir data --script " +
         quotedForShell(std::string(GEM_DAMAGED_FILES_DIR "/") + std::string(script));
}

// What runs inside the private namespace before the program, and after it.
constexpr const char* kReadOnlyMount = "mount --bind data data && mount -o remount,bind,ro data && \"$@\"";
// 1 MiB holds the prepared files; the filler takes what is left, then
// gives back `room`.
std::string fullMount(const char* room) {
  return std::string(
             "mkdir prepared && cp -a data/. prepared/ && mount -t tmpfs -o size=1m tmpfs data && cp -a prepared/. data/ && "
             "{ dd if=/dev/zero of=data/filler bs=4096 2>/dev/null; true; } && truncate -s -") +
         room + " data/filler && { \"$@\"; status=$?; mkdir data-after && cp -a data/. data-after/; exit $status; }";
}

// `steps` run by a shell in the namespace, with `arguments` as its "$@".
std::string inNamespace(const std::string& steps, const std::string& arguments) {
  return std::string("unshare --user --map-root-user --mount sh -c ") + quotedForShell(steps) + " sh " + arguments;
}

std::string commandFor(WritableFolder writable, const std::string& program) {
  switch (writable) {
    case WritableFolder::ReadOnly: return inNamespace(kReadOnlyMount, program);
    case WritableFolder::Full: return inNamespace(fullMount("0"), program);
    case WritableFolder::NearlyFull: return inNamespace(fullMount("40K"), program);
    case WritableFolder::Usable: break;
  }
  return program;
}

// ---- Reading the dumps ----------------------------------------------------------------

// The JSON string that starts at `at` (its opening quote), unescaped; the
// dumps escape quotes, backslashes, newlines and tabs by letter.
std::string jsonStringAt(const std::string& text, std::size_t at) {
  std::string out;
  for (std::size_t i = at + 1; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char escaped = text[++i];
    out += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
  }
  return out;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const RunResult& result) {
  return out << (result.exited ? "exit status " : "ended by signal ") << result.status << "; standard error:\n"
             << result.errors;
}

::testing::AssertionResult endedCleanly(const RunResult& result) {
  const bool sanitizersQuiet =
      result.errors.find("Sanitizer") == std::string::npos && result.errors.find("runtime error") == std::string::npos;
  if (result.exited && result.status == 0 && sanitizersQuiet) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << result;
}

DamagedRun::DamagedRun() {
  linkOrCopyTree(resourceDir(), folder_ / "resources");
  fs::create_directory(folder_ / "data");
}

void DamagedRun::replaceResource(std::string_view name, std::string_view bytes) const {
  removeResource(name);
  writeText(resource(name), bytes);
}

void DamagedRun::removeResource(std::string_view name) const {
  if (!fs::remove(resource(name))) throw std::runtime_error("no resource " + std::string(name) + " to damage");
}

RunResult DamagedRun::play(std::string_view script, WritableFolder writable) const {
  const std::string command = "cd " + quotedForShell(folder_.path().string()) + " && " +
                              commandFor(writable, programArguments(script)) + " 2> errors.txt";
  const int status = std::system(command.c_str());
  RunResult result;
  result.exited = WIFEXITED(status);
  result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  result.errors = dump("errors.txt");
  return result;
}

std::vector<std::string> DamagedRun::logLines(std::string_view name) const {
  const std::string journal = dump(name);
  constexpr std::string_view logEntry = "{\"source\":\"log\",\"line\":";
  std::vector<std::string> lines;
  for (std::size_t at = journal.find(logEntry); at != std::string::npos; at = journal.find(logEntry, at + 1)) {
    lines.push_back(jsonStringAt(journal, at + logEntry.size()));
  }
  return lines;
}

std::optional<std::string> namespaceUnavailable() {
  const TemporaryFolder probe;
  const std::string command = inNamespace("mount -t tmpfs -o size=64k tmpfs \"$1\"", quotedForShell(probe.path())) +
                              " 2>/dev/null";
  const int status = std::system(command.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  return "no private user and mount namespace with a tmpfs here (unshare --user --mount failed)";
}

bool anyLineContains(const std::vector<std::string>& lines, std::string_view fragment) {
  for (const std::string& line : lines) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

std::string sceneLayerType(const std::string& treeDump) {
  constexpr std::string_view type = "\"type\":";
  for (std::size_t at = treeDump.find(type); at != std::string::npos; at = treeDump.find(type, at + 1)) {
    const std::string name = jsonStringAt(treeDump, at + type.size());
    if (name != "engine::Scene") return name;
  }
  return {};
}

std::vector<std::string> scenesOnTheWayToTheDesign(const DamagedRun& run) {
  std::vector<std::string> scenes;
  for (const char* dump : {"loading.json", "main-menu.json", "level-screen.json", "design.json"}) {
    scenes.push_back(sceneLayerType(run.dump(dump)));
  }
  return scenes;
}

}  // namespace gem::testing

#include "tests/support/program_start.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>

namespace gem::testing {
namespace {

std::string variableName(const std::string& assignment) { return assignment.substr(0, assignment.find('=')); }

// This process's environment with `assignments` in place of the variables
// of the same names.
std::vector<std::string> environmentWith(const std::vector<std::string>& assignments) {
  std::vector<std::string> names;
  for (const std::string& assignment : assignments) names.push_back(variableName(assignment));
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::ranges::find(names, variableName(*entry)) == names.end()) environment.emplace_back(*entry);
  }
  environment.insert(environment.end(), assignments.begin(), assignments.end());
  return environment;
}

// The null-terminated array of pointers that exec takes.
std::vector<char*> execArray(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

pid_t startChild(const ChildStart& start) {
  std::vector<std::string> words{start.program.string()};
  words.insert(words.end(), start.arguments.begin(), start.arguments.end());
  std::vector<std::string> environment = environmentWith(start.environment);
  const std::vector<char*> argv = execArray(words);
  const std::vector<char*> envp = execArray(environment);
  const std::string output = start.output.string();

  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child != 0) return child;
  // In the child, only calls that are safe between fork and exec.
  if (start.endsWithThisProcess) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(127);  // the parent ended before the request
  }
  const int file = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file >= 0) {
    ::dup2(file, STDOUT_FILENO);
    if (start.errorsToOutput) ::dup2(file, STDERR_FILENO);
  }
  ::execve(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

}  // namespace gem::testing

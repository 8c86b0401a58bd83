/*
 * Checks a script file's size, reads it whole into memory and hands the text to parseScript.
 */
#include "app/qa_script_file.hpp"

#include <fstream>
#include <iterator>
#include <string>

namespace gem::app {

std::variant<Script, ScriptError> loadScript(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) {
    return ScriptError{0, "cannot read the script: " + error.message()};
  }
  if (size > kLargestScriptBytes) {
    return ScriptError{0, "the script is larger than 16 MiB"};
  }
  // Binary mode leaves the line ends as they are; the parser takes a carriage return as a blank.
  std::ifstream in(file, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (!in && !in.eof()) {
    return ScriptError{0, "cannot read the script"};
  }
  return parseScript(text);
}

}  // namespace gem::app

#include "cli/key_argument.h"

#include "core/ansi_text.h"

namespace mirabex::cli {

platform::TextFileContent ReadKeyArgument(const std::string& utf8Key, const std::string& keyFile) {
  if (keyFile.empty()) return {true, ansi::FromUtf8(utf8Key), {}};
  platform::TextFileContent key = platform::ReadTextFile(keyFile);
  if (!key.ok) return key;
  if (key.text.ends_with('\n')) key.text.pop_back();
  if (key.text.ends_with('\r')) key.text.pop_back();
  key.text = ansi::FromUtf8(key.text);
  return key;
}

}  // namespace mirabex::cli

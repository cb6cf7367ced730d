#include <istream>
#include <memory>
#include <ostream>

#include "cli/cli_main.h"
#include "cli/commands.h"
#include "cli/key_argument.h"
#include "core/text_cipher.h"
#include "platform/text_file.h"

namespace mirabex::cli {
namespace {

using Transform = std::string (*)(std::string_view text, std::string_view key);

constexpr const char* kStandardStream = "-";

struct CipherOptions {
  std::string key;      // UTF-8, as typed
  std::string keyFile;  // or the key in a file, kept off the command line
  std::string input = kStandardStream;
  std::string output = kStandardStream;
};

using Read = platform::TextFileContent;

Read ReadAll(std::istream& in, const std::string& name) {
  std::string bytes(platform::kMaxTextFileBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return {false, {}, name + ": cannot be read"};
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > platform::kMaxTextFileBytes) {
    return {false, {}, name + ": too large (at most " + std::to_string(platform::kMaxTextFileBytes) + " bytes)"};
  }
  return {true, std::move(bytes), {}};
}

Read ReadInput(const std::string& path, std::istream& in) {
  if (path == kStandardStream) return ReadAll(in, "standard input");
  return platform::ReadTextFile(path);
}

int RunCipher(const std::string& command, Transform transform, const CipherOptions& options, std::istream& in,
              std::ostream& out, std::ostream& err) {
  const Read key = ReadKeyArgument(options.key, options.keyFile);
  const Read input = key.ok ? ReadInput(options.input, in) : key;
  if (!input.ok) {
    err << "mirabex-cli " << command << ": " << input.error << "\n";
    return kExitFailure;
  }
  const std::string result = transform(input.text, key.text);
  if (options.output == kStandardStream) {
    out.write(result.data(), static_cast<std::streamsize>(result.size()));
    return out ? kExitSuccess : kExitFailure;
  }
  const files::FileReplaceResult written = platform::WriteTextFile(options.output, result);
  if (!written.ok) {
    err << "mirabex-cli " << command << ": " << written.error << "\n";
    return kExitFailure;
  }
  return kExitSuccess;
}

Action AddCipherCommand(CLI::App& app, const std::string& name, const std::string& description, Transform transform,
                        std::istream& in) {
  CLI::App* command = app.add_subcommand(name, description);
  auto options = std::make_shared<CipherOptions>();
  CLI::Option* key = command->add_option("--key", options->key, "the encryption key (may be empty)");
  CLI::Option* keyFile = command->add_option("--key-file", options->keyFile, "read the key from this file instead");
  key->excludes(keyFile);
  command->add_option("IN", options->input, "the file to read, '-' or nothing for standard input");
  command->add_option("OUT", options->output, "the file to write, '-' or nothing for standard output");
  command->callback([key, keyFile] {
    if (key->count() + keyFile->count() == 0) throw CLI::RequiredError("--key or --key-file");
  });
  return [name, transform, options, &in](std::ostream& out, std::ostream& err) {
    return RunCipher(name, transform, *options, in, out, err);
  };
}

}  // namespace

Action AddEncryptCommand(CLI::App& app, std::istream& in) {
  return AddCipherCommand(app, "encrypt", "Encipher a key report as the encryption panel does", EncryptText, in);
}

Action AddDecryptCommand(CLI::App& app, std::istream& in) {
  return AddCipherCommand(app, "decrypt", "Decipher a key file saved by the encryption panel", DecryptText, in);
}

}  // namespace mirabex::cli

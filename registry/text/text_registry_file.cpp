#include "registry/text/text_registry_file.h"

#include <algorithm>
#include <optional>

#include "core/unicode_text.h"
#include "files/content_digest.h"
#include "files/whole_file.h"
#include "registry/text/reg_file_dialect.h"
#include "registry/text/text_encoding.h"
#include "registry/text/text_file_store.h"
#include "registry/text/text_registry_parser.h"
#include "registry/text/text_registry_tree.h"
#include "registry/text/wine_registry_dialect.h"
#include "registry/tree/value_data.h"

namespace mirabex::registry {
namespace {

// Enough of a UTF-16 file for its first line.
constexpr std::size_t kUtf16HeadSize = 2 * (kRegedit5Header.size() + 1);
// Enough of any file to tell its format.
constexpr std::size_t kHeadSize = kUtf16LeBom.size() + kUtf16HeadSize;

bool StartsWithLine(std::string_view text, std::string_view line) {
  if (!text.starts_with(line)) return false;
  return text.size() == line.size() || text[line.size()] == '\r' || text[line.size()] == '\n';
}

std::string WithName(const std::string& name, const std::string& error) {
  return error.empty() ? std::string() : name + ": " + error;
}

std::unique_ptr<TextRegistryDialect> MakeDialect(TextRegistryFormat format, HKey wineRoot) {
  if (format == TextRegistryFormat::Wine) return std::make_unique<WineRegistryDialect>(wineRoot);
  return std::make_unique<RegFileDialect>(format);
}

// How much of a UTF-8 file is read at a time: what was read is still in the
// processor's cache as it joins the digest.
constexpr std::size_t kReadAtOnce = std::size_t{2} << 20;

// A text file read once. UTF-16 is decoded as it is read, in pieces, so that
// its bytes are never held whole; other encodings are read straight into the
// text they become.
struct TextFileRead {
  std::string head;  // the file's first bytes, which tell its format
  files::GrowingBytes bytes;
  std::optional<Utf16LeTextDecoder> utf16;
  Utf8Checking utf8;
  files::DigestBuilder digest;

  std::string From(const std::filesystem::path& file) {
    files::FileReading reading(file, kMaxRegistryTextFileSize);
    if (!reading.Error().empty()) return reading.Error();
    head.resize(kHeadSize);
    head.resize(reading.Read(head.data(), head.size()));
    digest.Add(head);
    const auto size = static_cast<std::size_t>(reading.Size());
    if (head.starts_with(kUtf16LeBom)) {
      utf16.emplace(size);
      utf16->Add(std::string_view(head).substr(kUtf16LeBom.size()));
      return reading.ReadRestInPieces([this](std::string_view piece) {
        digest.Add(piece);
        utf16->Add(piece);
      });
    }
    // ANSI text needs no check.
    const bool checkUtf8 = DetectTextRegistryFormat(head) != TextRegistryFormat::Regedit4;
    // A byte more than the file holds: the read that finds its end needs no more room.
    bytes = files::GrowingBytes(size + 1);
    if (!bytes.Append(head)) return std::string(kNoMemory);
    for (;;) {
      const std::size_t want = bytes.Room() != 0 ? std::min(bytes.Room(), kReadAtOnce) : kReadAtOnce;
      char* const into = bytes.Extend(want);
      if (!into) return std::string(kNoMemory);
      const std::size_t count = reading.Read(into, want);
      if (count == 0) return reading.Error();
      digest.Add(std::string_view(into, count));
      bytes.Commit(count);
      if (checkUtf8) utf8.Check(bytes.View(), false);
    }
  }

  DecodedText Text(TextRegistryFormat format) {
    return utf16 ? utf16->Finish() : DecodeRegistryText(std::move(bytes), format == TextRegistryFormat::Regedit4, utf8);
  }

  static constexpr std::string_view kNoMemory = "cannot be read (not enough memory)";
};

}  // namespace

std::string UnreadTextEncoding(std::string_view head) {
  constexpr std::string_view kSaveAgain = "; save it as UTF-16 little-endian with a byte-order mark, or as UTF-8";
  const auto byte = [&](std::size_t i) { return i < head.size() ? static_cast<unsigned char>(head[i]) : 0xFFu; };
  if (byte(0) == 0xFE && byte(1) == 0xFF) return "UTF-16 big-endian text, which is not read" + std::string(kSaveAgain);
  if (byte(0) != 0 && byte(1) == 0 && byte(2) != 0 && byte(3) == 0) {
    return "UTF-16 text without a byte-order mark, which is not read" + std::string(kSaveAgain);
  }
  if (byte(0) == 0 && byte(1) != 0 && byte(2) == 0 && byte(3) != 0) {
    return "UTF-16 big-endian text without a byte-order mark, which is not read" + std::string(kSaveAgain);
  }
  return {};
}

TextRegistryFormat DetectTextRegistryFormat(std::string_view head) {
  if (head.starts_with(kUtf16LeBom)) {
    const std::string_view units = head.substr(kUtf16LeBom.size(), kUtf16HeadSize);
    const std::string text =
        unicode::Utf8FromUtf16(unicode::Utf16FromBytes(std::vector<std::uint8_t>(units.begin(), units.end())));
    return StartsWithLine(text, kRegedit5Header) ? TextRegistryFormat::Regedit5 : TextRegistryFormat::None;
  }
  if (head.starts_with(kUtf8Bom)) {
    return StartsWithLine(head.substr(kUtf8Bom.size()), kRegedit5Header) ? TextRegistryFormat::Regedit5
                                                                         : TextRegistryFormat::None;
  }
  for (TextRegistryFormat format :
       {TextRegistryFormat::Regedit4, TextRegistryFormat::Regedit5, TextRegistryFormat::Wine}) {
    if (StartsWithLine(head, HeaderLineOf(format))) return format;
  }
  return TextRegistryFormat::None;
}

std::string MountTextRegistryFile(LoadedRegistry& registry, const std::filesystem::path& file, HKey wineRoot) {
  TextFileRead read;
  if (std::string error = read.From(file); !error.empty()) return WithName(file.string(), error);
  const TextRegistryFormat format = DetectTextRegistryFormat(read.head);
  if (format == TextRegistryFormat::None) {
    const std::string encoding = UnreadTextEncoding(read.head);
    return WithName(file.string(), encoding.empty() ? "not a .reg file nor a Wine registry file" : encoding);
  }

  auto store = std::make_unique<TextFileStore>(file, registry, MakeDialect(format, wineRoot), read.digest.Digest());
  ParsedRegistryText parsed = ParseRegistryText(read.Text(format), store->Dialect());
  if (!parsed.error.empty()) return WithName(file.string(), parsed.error);
  return WithName(file.string(), TextFileStore::Mount(std::move(store), std::move(parsed.document), registry));
}

std::string MountRegText(LoadedRegistry& registry, std::string_view content, const std::string& name) {
  const TextRegistryFormat format = DetectTextRegistryFormat(content);
  if (format != TextRegistryFormat::Regedit4 && format != TextRegistryFormat::Regedit5) {
    return WithName(name, "not a .reg file");
  }
  const RegFileDialect dialect(format);
  files::GrowingBytes bytes(content.size());
  if (!bytes.Append(content)) return WithName(name, "there is not enough memory for its text");
  ParsedRegistryText parsed =
      ParseRegistryText(DecodeRegistryText(std::move(bytes), format == TextRegistryFormat::Regedit4), dialect);
  if (!parsed.error.empty()) return WithName(name, parsed.error);
  // Held in memory and small: read whole, for a store that reads nothing later.
  auto& store = static_cast<MemoryStore&>(registry.AddStore(std::make_unique<MemoryStore>(name)));
  TextRegistryTree tree(parsed.document, dialect);
  for (const auto& [root, key] : parsed.document.index.roots) {
    if (std::string error = registry.Mount(root, "", tree.WholeRoot(key, &store)); !error.empty()) {
      return WithName(name, error);
    }
  }
  store.KeepText(std::move(parsed.document.text));
  return {};
}

}  // namespace mirabex::registry

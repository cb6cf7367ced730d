#include "platform/pick_file_to_open.h"

#include <algorithm>

#include "core/ansi_text.h"
#include "core/plain_text.h"

namespace mirabex::platform {
namespace {

constexpr std::int32_t kNoOwner = -1;

std::uint32_t FlagsFor(bool fileMustExist, bool multiSelect, bool readOnly, bool hideReadOnly, std::uint32_t given) {
  std::uint32_t flags = given & ~(kOfnEnableHook | kOfnEnableTemplate);
  if (fileMustExist) flags |= kOfnFileMustExist;
  if (multiSelect) flags |= kOfnAllowMultiSelect;
  if (readOnly) flags |= kOfnReadOnly;
  if (hideReadOnly) flags |= kOfnHideReadOnly;
  return flags;
}

}  // namespace

bool FillDialogBuffer(std::string_view utf8, std::size_t room, std::string& buffer) {
  const std::size_t characters = ansi::FromUtf8(utf8).size();
  if (characters > room) return false;
  buffer = std::string(utf8) + std::string(kOpenDialogBufferSize - characters, '\0');
  return true;
}

bool PickFileToOpen(FileOpenDialog& dialog, OpenFileRequest& request) {
  if (request.Filter.empty()) request.Filter = kAllFilesFilter;
  bool readOnly = request.ReadOnly != 0;
  std::uint32_t flags = 0;
  const bool chosen = ShowOpenDialog(dialog, request.FileName, request.FileTitle, true, false, readOnly, false,
                                     request.Filter, request.FilterIndex, "", request.DialogTitle, "", kNoOwner, flags);
  request.ReadOnly = readOnly ? kRecordTrue : std::int16_t{0};
  request.FileName = text::CutAtNul(request.FileName);
  request.FileTitle = text::CutAtNul(request.FileTitle);
  return chosen;
}

bool ShowOpenDialog(FileOpenDialog& dialog, std::string& fileName, std::string& fileTitle, bool fileMustExist,
                    bool multiSelect, bool& readOnly, bool hideReadOnly, std::string& filter, std::int32_t& filterIndex,
                    std::string_view initialFolder, std::string_view title, std::string_view defaultExtension,
                    std::int32_t owner, std::uint32_t& flags) {
  OpenDialogRecord record;
  record.flags = FlagsFor(fileMustExist, multiSelect, readOnly, hideReadOnly, flags);
  if (owner != kNoOwner) record.owner = owner;
  record.initialFolder = initialFolder;
  record.title = title;
  record.defaultExtension = defaultExtension;
  record.filter = DialogFilterList(filter);
  record.filterIndex = filterIndex;
  const bool chosen = FillDialogBuffer(fileName, kOpenDialogBufferSize, record.file) &&
                      FillDialogBuffer(fileTitle, kOpenDialogBufferSize, record.fileTitle) && dialog.Show(record);
  if (!chosen) {
    fileName.clear();
    fileTitle.clear();
    filter.clear();
    flags = 0;
    filterIndex = -1;
    return false;
  }
  fileName = record.file;
  fileTitle = record.fileTitle;
  flags = record.flags;
  filterIndex = record.filterIndex;
  filter = NthFilterEntry(record.filter, filterIndex);
  if ((record.flags & kOfnReadOnly) != 0) readOnly = true;
  return true;
}

std::string DialogFilterList(std::string_view filter) {
  std::string list(filter);
  std::replace_if(
      list.begin(), list.end(), [](char c) { return c == '|' || c == ':'; }, '\0');
  list.append(2, '\0');
  return list;
}

std::string NthFilterEntry(std::string_view list, std::int32_t n) {
  std::size_t start = 0;
  for (std::int32_t entry = 1; entry <= n; ++entry) {
    const std::size_t descriptionEnd = list.find('\0', start);
    if (descriptionEnd == std::string_view::npos || descriptionEnd == start) return {};
    const std::size_t patternEnd = std::min(list.find('\0', descriptionEnd + 1), list.size());
    if (entry == n) return std::string(list.substr(start, patternEnd - start));
    start = patternEnd + 1;
    if (start >= list.size()) return {};
  }
  return {};
}

}  // namespace mirabex::platform

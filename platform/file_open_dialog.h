#pragma once

// The system's question for a file to open, as a record in and out, so that
// the logic around it can be exercised with scripted answers.

#include <cstddef>
#include <cstdint>
#include <string>

namespace mirabex::platform {

// Flags of the open question (the values the system dialog uses).
inline constexpr std::uint32_t kOfnReadOnly = 0x1;
inline constexpr std::uint32_t kOfnHideReadOnly = 0x4;
inline constexpr std::uint32_t kOfnEnableHook = 0x20;
inline constexpr std::uint32_t kOfnEnableTemplate = 0x40;
inline constexpr std::uint32_t kOfnAllowMultiSelect = 0x200;
inline constexpr std::uint32_t kOfnFileMustExist = 0x1000;

// Characters in the file and file-title buffers, padding NULs included.
inline constexpr std::size_t kOpenDialogBufferSize = 260;

// Texts and paths are UTF-8.
struct OpenDialogRecord {
  std::int32_t owner = 0;  // window handle, 0 for none
  // Description and pattern of each entry, every part followed by a NUL, and
  // one more NUL at the end.
  std::string filter;
  std::int32_t filterIndex = 0;  // 1-based
  std::string file;              // kOpenDialogBufferSize characters, NUL-padded
  std::string fileTitle;         // likewise
  std::string initialFolder;
  std::string title;
  std::string defaultExtension;
  std::uint32_t flags = 0;
};

class FileOpenDialog {
 public:
  virtual ~FileOpenDialog() = default;
  // Shows the question. True when a file was chosen; then `file` and
  // `fileTitle` hold the chosen path and name, padded with NULs to the buffer
  // size, `filterIndex` the chosen entry and `flags` the dialog's flags.
  virtual bool Show(OpenDialogRecord& record) = 0;
};

}  // namespace mirabex::platform

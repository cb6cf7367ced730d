#pragma once

#include <cstdint>
#include <string>

namespace mirabex::platform {

// A 16-bit boolean as the record keeps it: true is -1.
inline constexpr std::int16_t kRecordTrue = -1;

// One file-open question and its answer, its texts in UTF-8. A caller starts
// from an empty record and sets DialogTitle and Filter.
struct OpenFileRequest {
  std::string FileName;          // in: initial name; out: the chosen file's full path
  std::string FileTitle;         // out: the chosen file's name without its folder
  std::string Filter;            // "description|pattern|..."; out: the chosen entry
  std::string DialogTitle;       // in
  std::int32_t FilterIndex = 0;  // 1-based; out: the chosen one
  std::int16_t ReadOnly = 0;     // the read-only check box
};

}  // namespace mirabex::platform

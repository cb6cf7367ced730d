#pragma once

#include <QStringList>

#include "platform/file_open_dialog.h"

class QFileDialog;

namespace mirabex::platform {

// The file-open question as a Qt dialog without an owner window. Qt's dialog
// has no read-only check box, so the read-only flag comes back as it went in.
class QtFileOpenDialog : public FileOpenDialog {
 public:
  bool Show(OpenDialogRecord& record) override;
};

// The Qt name filters ("description (pattern)") of a NUL-separated list.
QStringList QtNameFilters(const std::string& dialogFilterList);

// Sets the dialog up from the record: title, filters, the entry shown first,
// the must-exist rule, the initial folder, name and extension.
void ConfigureOpenDialog(QFileDialog& dialog, const OpenDialogRecord& record);

// Puts the dialog's chosen file into the record; false when its path does not
// fit the buffer, as the system dialog refuses it.
bool TakeOpenDialogAnswer(const QFileDialog& dialog, OpenDialogRecord& record);

}  // namespace mirabex::platform

#pragma once

// What the program shows before and around its main window, given the
// registry source the user named.

#include <string>

#include "platform/standard_message_box.h"
#include "registry/source/registry_source.h"

namespace mirabex::presenters {

// The main window's caption (UTF-8), followed by the source's name unless the
// source is the running Windows' own registry.
std::string TaskBarCaption(const registry::OpenedSource& source);

// Tells the user which source could not be opened and why.
void ReportUnopenableSource(platform::StandardMessageBox& messageBox, const registry::OpenedSource& source);

// Tells the user which files of the source were read only in part; nothing
// when all of it was read.
void ReportDamagedSource(platform::StandardMessageBox& messageBox, const registry::OpenedSource& source);

}  // namespace mirabex::presenters

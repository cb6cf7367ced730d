#pragma once

// What the program shows before and around its main window, given the
// registry source the user named.

#include <QString>

#include "registry/source/registry_source.h"

namespace mirabex::ui {

// The window's caption, followed by the source's name unless the source is
// the running Windows' own registry.
QString TaskBarCaption(const registry::OpenedSource& source);

// Tells the user which source could not be opened and why.
void ReportUnopenableSource(const registry::OpenedSource& source);

// Tells the user which files of the source were read only in part; nothing
// when all of it was read.
void ReportDamagedSource(const registry::OpenedSource& source);

}  // namespace mirabex::ui

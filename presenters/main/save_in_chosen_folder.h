#pragma once

// Saving a text as a file of a fixed name in a folder the user picks, the one
// way every save button of the program works.

#include <string>
#include <string_view>

#include "platform/folder_dialog.h"
#include "platform/result_dialog.h"

namespace mirabex::presenters {

enum class OnSuccess { SayNothing, Confirm };

// The messages after a save, naming the folder (UTF-8).
std::string SavedMessage(std::string_view folder);
std::string SaveFailedMessage(std::string_view folder);

// Asks for a folder and writes the UTF-8 text there as ANSI bytes under
// `fileName`, replacing a file of that name. A cancelled question writes
// nothing and says nothing; a failed write says so, since the user would
// otherwise believe the key kept. True when the file was written.
bool SaveInChosenFolder(platform::FolderDialog& folders, platform::ResultDialog& resultDialog,
                        std::string_view fileName, std::string_view utf8Text, OnSuccess onSuccess);

}  // namespace mirabex::presenters

#pragma once

#include "platform/ui/prompt.h"

class Clock;

// The main window's two file dialogs for backup files, as the backup and restore
// commands show them: the save dialog preset to today's date, the open dialog.
namespace MainFileDialogs {

// "SaveDialog1": file name preset to today's date, "yyyy-MM-dd".
Prompt::FileDialog saveDialog(const Clock& clock);
// "OpenDialog1".
Prompt::FileDialog openDialog();

}  // namespace MainFileDialogs

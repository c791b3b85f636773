#pragma once

#include <QDate>

#include "platform/ui/prompt.h"

// The main window's two file dialogs for backup files, as the backup and restore
// commands show them: the save dialog preset to the day the program started, the
// open dialog.
namespace MainFileDialogs {

// "SaveDialog1": file name preset to the day, "yyyy-MM-dd".
Prompt::FileDialog saveDialog(const QDate& presetDay);
// "OpenDialog1".
Prompt::FileDialog openDialog();

}  // namespace MainFileDialogs

#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/ui/gridsnapshot.h"

class Desktop;
class Prompt;

// The export command of a list window: the save dialog (remembering the kind last
// chosen in this window), the extension rule, the file in the chosen kind, the
// success message and the file opened afterwards. One instance per window.
class GridExporter {
  public:
    struct Options {
        QString defaultFileName;
        // The administrator check, when the window reserves the export; it shows its
        // own refusal and returns false to stop.
        std::function<bool()> permitted;
        bool openAfterwards = true;
    };

    GridExporter(Prompt& prompt, Desktop& desktop, Options options);

    // Runs the command over the rows `snapshot` reads (all rows, read at the time).
    // Returns the file written, or nothing when refused or cancelled. Throws when
    // the file cannot be written (no success message then).
    std::optional<QString> run(const std::function<GridSnapshot()>& snapshot);

    // The kind the dialog offers next (1 = text … 5 = Excel).
    int lastKind() const { return lastKind_; }

  private:
    Prompt& prompt_;
    Desktop& desktop_;
    Options options_;
    int lastKind_;
};

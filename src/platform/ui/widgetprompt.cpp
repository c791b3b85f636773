/*
 * Puts the Prompt calls on screen as Qt dialogs, each over the window the operator works in now.
 * parentWidget picks the modal dialog or active window in front, falling back to the prompt's own
 * parent. Message boxes and the input box run through execOver, so they stay transient for that
 * window while they are open. File dialogs run with a plain exec over the same parent, and
 * progress windows are made with no parent.
 */
#include "platform/ui/widgetprompt.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/ui/progresswindow.h"
#include "platform/ui/shownover.h"

namespace {

// Icon::None, and any value the switch does not name, falls through to no icon.
QMessageBox::Icon boxIcon(Prompt::Icon icon) {
    switch (icon) {
        case Prompt::Icon::Information:
            return QMessageBox::Information;
        case Prompt::Icon::Warning:
            return QMessageBox::Warning;
        case Prompt::Icon::Error:
            return QMessageBox::Critical;
        case Prompt::Icon::Question:
            return QMessageBox::Question;
        case Prompt::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

int ask(QWidget* parent, const QString& caption, const QString& text, Prompt::Icon icon,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    QMessageBox box(boxIcon(icon), caption, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // The parent is both the box's owner and the window it is shown over.
    return execOver(box, parent);
}

std::optional<QString> runFileDialog(QWidget* parent, Prompt::FileDialog& request,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.caption, request.directory);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filters);
    // An index outside the filter list leaves the dialog's own default filter.
    if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.filterIndex));
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    // The dialog asks before overwriting unless the request turns that off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    // Cancelling, or accepting with nothing chosen, returns nothing and leaves the request
    // untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // Writes the chosen filter's index back, so the next dialog from this request starts on it; a
    // filter not in the list gives 0.
    request.filterIndex = std::max<int>(0, request.filters.indexOf(dialog.selectedNameFilter()));
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QWidget* WidgetPrompt::parentWidget() const {
    if (QWidget* front = ShownOver::windowInFront()) return front;
    // With no window in front, the prompt's own parent, which is null if none was set or it has
    // been deleted.
    return parent_;
}

void WidgetPrompt::message(const QString& caption, const QString& text, Icon icon) {
    ask(parentWidget(), caption, text, icon, QMessageBox::Ok, QMessageBox::Ok);
}

bool WidgetPrompt::okCancel(const QString& caption, const QString& text, Icon icon) {
    return ask(parentWidget(), caption, text, icon, QMessageBox::Ok | QMessageBox::Cancel,
               QMessageBox::Ok) == QMessageBox::Ok;
}

bool WidgetPrompt::yesNo(const QString& caption, const QString& text, Icon icon) {
    return ask(parentWidget(), caption, text, icon, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::Yes) == QMessageBox::Yes;
}

QString WidgetPrompt::input(const QString& caption, const QString& label, const QString& prefill) {
    QWidget* over = parentWidget();
    QInputDialog dialog(over);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setTextValue(prefill);
    // Cancelling gives back the prefill, the same text as accepting it unchanged.
    if (execOver(dialog, over) != QDialog::Accepted) return prefill;
    return dialog.textValue();
}

std::optional<QString> WidgetPrompt::saveFileName(FileDialog& dialog) {
    return runFileDialog(parentWidget(), dialog, QFileDialog::AcceptSave);
}

std::optional<QString> WidgetPrompt::openFileName(FileDialog& dialog) {
    return runFileDialog(parentWidget(), dialog, QFileDialog::AcceptOpen);
}

std::unique_ptr<Prompt::Progress> WidgetPrompt::progress(const QString& doing) {
    // Not tied to the window in front; the caller owns it.
    return std::make_unique<ProgressWindow>(doing);
}

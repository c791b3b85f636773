/*
 * Builds the import dialog: a file group with the path and sheet fields and a browse button, a
 * notes group with the caller's instructions and a link to the shipped guide, and the start and
 * quit buttons. Each time the window opens, the fields are reset. startImport checks the path,
 * fills in sheet1 when no sheet is given, runs the caller's import and then its refresh, and
 * closes with the success text only after an import that went through. The form reads no file
 * itself; the caller's importSheet does all the reading.
 */
#include "platform/export/sheetimportform.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/sys/desktop.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "platform/ui/windowopening.h"

SheetImportForm::SheetImportForm(Prompt& prompt, Desktop& desktop, Setup setup, QWidget* parent)
    : QDialog(parent), prompt_(prompt), desktop_(desktop), setup_(std::move(setup)) {
    setWindowTitle(setup_.caption);

    auto* fileGroup = new QGroupBox(QStringLiteral("选择EXCEL文件"), this);
    path_ = new QLineEdit(fileGroup);
    path_->setObjectName(QStringLiteral("Edit1"));
    auto* browse = new QPushButton(QStringLiteral("..."), fileGroup);
    browse->setObjectName(QStringLiteral("Button1"));
    sheet_ = new QLineEdit(fileGroup);
    sheet_->setObjectName(QStringLiteral("Edit2"));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(browse);
    auto* fileForm = new QFormLayout(fileGroup);
    fileForm->addRow(QStringLiteral("文件路径"), pathRow);
    fileForm->addRow(QStringLiteral("工作表名称"), sheet_);

    auto* notesGroup = new QGroupBox(QStringLiteral("说明"), this);
    auto* notes = new QVBoxLayout(notesGroup);
    // Each instruction string becomes one line of the note.
    notes->addWidget(new QLabel(setup_.instructions.join(QLatin1Char('\n')), notesGroup));
    auto* guide = new QLabel(
        QStringLiteral("<a href=\"guide\">如何导入用EXCEL2007(2010)等编辑的表格?</a>"), notesGroup);
    guide->setObjectName(QStringLiteral("Label3"));
    notes->addWidget(guide);

    auto* start = new QPushButton(QStringLiteral("开始导入"), this);
    start->setObjectName(QStringLiteral("BitBtn1"));
    auto* quit = new QPushButton(QStringLiteral("退出"), this);
    quit->setObjectName(QStringLiteral("BitBtn2"));
    auto* buttons = footButtons({start, quit});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileGroup);
    layout->addWidget(notesGroup);
    layout->addLayout(buttons);

    // Browse and the guide link are wrapped by guardedSlot, while start is connected directly
    // because startImport guards its own steps.
    connect(browse, &QPushButton::clicked, this, guardedSlot(prompt_, [this] { chooseFile(); }));
    connect(start, &QPushButton::clicked, this, &SheetImportForm::startImport);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // The link's href is not used; any click on it opens setup_.guidePath.
    connect(guide, &QLabel::linkActivated, this,
            guardedSlot(prompt_, [this] { desktop_.openDocument(setup_.guidePath); }));
}

void SheetImportForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The fields are reset only when opensWindow returns true for the event; otherwise they keep
    // their contents.
    if (!opensWindow(event)) return;
    path_->clear();
    sheet_->setText(QStringLiteral("sheet1"));
    enterField(path_);
}

void SheetImportForm::chooseFile() {
    Prompt::FileDialog dialog;
    dialog.caption = QStringLiteral("请选择相应的Excel文件");
    // The name names its pattern already: the file dialog takes the pattern from the
    // brackets at its end, so the name alone is the whole filter, shown once.
    dialog.filters = {QStringLiteral("Excel(*.xls)")};
    // A cancelled file dialog leaves the path field as it was.
    if (const auto chosen = prompt_.openFileName(dialog)) path_->setText(*chosen);
}

void SheetImportForm::startImport() {
    const QString path = path_->text().trimmed();
    // The form checks only that the path is not blank; a path that does not exist is left for the
    // caller's import to refuse.
    if (path.isEmpty()) {
        prompt_.message(QStringLiteral("警告"), QStringLiteral("请正确选择相关EXCEL文件的路径！"),
                        Prompt::Icon::Warning);
        enterField(path_);
        return;
    }
    // An empty sheet name is written back as sheet1, so the field shows the name that was used; a
    // name made of spaces is passed on as it is.
    if (sheet_->text().isEmpty()) sheet_->setText(QStringLiteral("sheet1"));
    const QString sheet = sheet_->text();
    // imported is guarded's result for the caller's import; when it is false the form shows no
    // success text and stays open.
    const bool imported = guarded(prompt_, [&] { setup_.importSheet(path, sheet); });
    // Rows imported before a failing row stay, so the list shows them either way.
    if (setup_.refresh) guarded(prompt_, setup_.refresh);
    if (!imported) return;
    prompt_.message(QStringLiteral("提示"), setup_.successText, Prompt::Icon::Information);
    accept();
}

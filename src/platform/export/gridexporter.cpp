/*
 * Runs one export from a list window in a fixed order: the permission check, the save dialog, the
 * extension fix-up, a second overwrite question when needed, the write under a progress window,
 * then the message and the optional opening of the file. lastKind_ carries the chosen kind from
 * one run of the same instance to the next, starting at Xls.
 */
#include "platform/export/gridexporter.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

#include "platform/export/exportfile.h"
#include "platform/export/exportkind.h"
#include "platform/sys/desktop.h"
#include "platform/ui/prompt.h"

GridExporter::GridExporter(Prompt& prompt, Desktop& desktop, Options options)
    : prompt_(prompt),
      desktop_(desktop),
      options_(std::move(options)),
      lastKind_(ExportKind::Xls) {}

std::optional<QString> GridExporter::run(const std::function<GridSnapshot()>& snapshot) {
    // An unset permitted function leaves the export open to every operator.
    if (options_.permitted && !options_.permitted()) return std::nullopt;

    Prompt::FileDialog dialog;
    dialog.fileName = options_.defaultFileName;
    dialog.filters = ExportKind::nameFilters();
    // Kinds are 1-based and filter entries 0-based, so kind 5 (Xls) preselects entry 4.
    dialog.filterIndex = lastKind_ - 1;
    dialog.confirmOverwrite = true;
    const std::optional<QString> chosen = prompt_.saveFileName(dialog);
    if (!chosen) return std::nullopt;

    // Adding 1 turns the selected filter entry back into a kind; lastKind_ is stored before the
    // write, so a failed write still keeps the choice.
    const int kind = ExportKind::fromIndex(dialog.filterIndex + 1);
    lastKind_ = kind;
    const QString path = ExportKind::withExtension(*chosen, kind);
    // The dialog asked about the name as chosen; a name that only now got its
    // extension may still hit an existing file.
    if (path != *chosen && QFileInfo::exists(path) &&
        !prompt_.yesNo(QStringLiteral("确认另存为"),
                       QStringLiteral("%1 已存在。\n要替换它吗？")
                           .arg(QDir::toNativeSeparators(QFileInfo(path).fileName())),
                       Prompt::Icon::Warning))
        return std::nullopt;

    {
        // Thousands of rows take a while to read and write; the window says so.
        const std::unique_ptr<Prompt::Progress> progress =
            prompt_.progress(QStringLiteral("正在导出数据，请稍候……"));
        // The snapshot is taken inside the progress block, so reading the rows is the first half
        // of the progress.
        const GridSnapshot rows = snapshot();
        progress->step(1, 2);
        ExportFile::write(path, rows, kind);
    }
    // The block above ends first, so the progress window is gone before this message; a throw from
    // write skips both the message and the opening.
    prompt_.message(QStringLiteral("提示"), QStringLiteral("导出数据成功！"),
                    Prompt::Icon::Information);
    if (options_.openAfterwards) desktop_.openDocument(path);
    return path;
}

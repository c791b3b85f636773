#include "shell/frame/mainfiledialogs.h"

namespace MainFileDialogs {

namespace {

const QString kBackupFilter = QStringLiteral("BAK文件|*.BAK|所有文件|*.*");

// A filter text of name|pattern pairs as the file dialogs take it: "BAK文件 (*.BAK)".
QStringList dialogFilters(const QString& pairs) {
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return filters;
}

}  // namespace

Prompt::FileDialog saveDialog(const QDate& presetDay) {
    Prompt::FileDialog dialog = openDialog();
    dialog.fileName = presetDay.toString(QStringLiteral("yyyy-MM-dd"));
    return dialog;
}

Prompt::FileDialog openDialog() {
    Prompt::FileDialog dialog;
    dialog.filters = dialogFilters(kBackupFilter);
    return dialog;
}

}  // namespace MainFileDialogs

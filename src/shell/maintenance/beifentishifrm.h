#pragma once

#include <QDialog>

class QPushButton;

// The reminder shown after the automatic backup at exit: says where the backup of the
// day is, and offers a further backup to a file of the operator's choice, or to stop
// reminding.
class Tbeifentishi : public QDialog {
    Q_OBJECT
  public:
    // `backupFolder`: the folder the backup at exit is written to, named in the text.
    explicit Tbeifentishi(const QString& backupFolder, QWidget* parent = nullptr);

    // "不备份" while shown and after the close box; "备份", "不备份" or "不提醒" after
    // the buttons.
    QString BackupChoice = QStringLiteral("不备份");

    // Shows the reminder modally and returns BackupChoice.
    QString ask();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void choose(const QString& choice);
};

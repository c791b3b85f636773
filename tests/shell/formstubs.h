#pragma once

#include <QDialog>
#include <QStringList>

#include "shell/common/formcatalog.h"

// Stand-ins for the forms the main window opens: each records how it was opened in
// a shared log ("child:Txinhuiyuan", "modal:Tbeijing", "show:shouyi",
// "showModal:xiepai", "command:N3"); the dialogs close themselves as soon as they
// are shown.
class StubDialog : public QDialog {
    Q_OBJECT
  public:
    StubDialog(QString name, QStringList& log, QWidget* parent);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QString name_;
    QStringList& log_;
};

// Registers a stub for every class, long-lived instance and command of `names`.
void registerStubClasses(FormCatalog& catalog, const QStringList& modalClasses,
                         const QStringList& childClasses, QStringList& log);
void registerStubLongLived(FormCatalog& catalog, const QStringList& instances, QStringList& log);
void registerStubCommands(FormCatalog& catalog, const QStringList& commands, QStringList& log);

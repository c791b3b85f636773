#pragma once

#include <QStringList>

#include "shell/common/mainframe.h"
#include "support/tempshop.h"

// A main window stand-in that records what the forms asked of it.
class RecordingFrame final : public MainFrame {
  public:
    bool ActivateChildByCaption(const QString&) override { return false; }
    void openChild(QWidget*, const QString& caption) override { opened << caption; }
    void pressItem(const QString& component) override { pressed << component; }
    void applyAppearance() override {}
    void terminate() override { ++terminated; }
    QWidget* frameWidget() override { return nullptr; }

    QStringList opened;
    QStringList pressed;
    int terminated = 0;
};

// Every row of every table as text, ordered by id, for comparing whole databases.
QStringList dumpDatabase(Connection& db, const QStringList& skipColumns = {});

// Runs a statement for test set-up, failing the test when it is refused.
void execOrFail(Connection& db, const QString& sql, const QVariantList& values = {});

/*
 * Builds the modal reminder shown after the backup at exit and reports which of its three buttons
 * the operator pressed. ask() runs the dialog through execOver and then reads BackupChoice.
 * showEvent sets that field back to "不备份" when opensWindow reports the event as an opening, so
 * closing with the close box yields the default. Each button's handler stores its own fixed text
 * and then accepts.
 */
#include "shell/maintenance/beifentishifrm.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/shownover.h"
#include "platform/ui/windowopening.h"

Tbeifentishi::Tbeifentishi(const QString& backupFolder, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("beifentishi"));
    setWindowTitle(QStringLiteral("退出备份提示"));
    setModal(true);

    // The backup is written in the shop folder, apart from the program: the text names
    // that folder as it is on this computer.
    auto* text =
        new QLabel(QStringLiteral("退出系统前软件已经自动进行数据备份！备份文件名称为当前日期，\n"
                                  "备份文件存放地址为“%1”文件夹下。您还需要再\n"
                                  "次手动备份，以便保留备份文件副本吗？")
                       .arg(QDir::toNativeSeparators(backupFolder)),
                   this);
    text->setObjectName(QStringLiteral("Label1"));

    auto* again = new QPushButton(QStringLiteral("再次备份"), this);
    again->setObjectName(QStringLiteral("BitBtn1"));
    auto* skip = new QPushButton(QStringLiteral("不手动备份"), this);
    skip->setObjectName(QStringLiteral("BitBtn2"));
    auto* never = new QPushButton(QStringLiteral("下次不提醒备份"), this);
    never->setObjectName(QStringLiteral("BitBtn3"));
    // Each button stores a fixed choice text and closes the dialog. ShopBackup::atClose compares
    // against "备份" and "不提醒", so these strings must stay exactly as they are.
    connect(again, &QPushButton::clicked, this, [this] { choose(QStringLiteral("备份")); });
    connect(skip, &QPushButton::clicked, this, [this] { choose(QStringLiteral("不备份")); });
    connect(never, &QPushButton::clicked, this, [this] { choose(QStringLiteral("不提醒")); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(again);
    buttons->addWidget(skip);
    buttons->addWidget(never);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
}

QString Tbeifentishi::ask() {
    execOver(*this);
    return BackupChoice;
}

void Tbeifentishi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    // The dialog is registered as long-lived and reused, so this reset is needed. Without it, a
    // second opening closed by the close box would return the previous answer.
    BackupChoice = QStringLiteral("不备份");
}

void Tbeifentishi::choose(const QString& choice) {
    BackupChoice = choice;
    accept();
}

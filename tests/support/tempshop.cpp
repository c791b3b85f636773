/*
 * Builds a throwaway shop for each test. The constructor wires a temporary folder, a uniquely
 * named connection, the settings and the scripted prompt into one Context, and it watches notices
 * sent inside transactions. Each set-up change runs in its own committed transaction and is
 * bracketed by a books check and a fresh baseline, so only what the code under test moves is
 * judged.
 */
#include "support/tempshop.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMetaMethod>

#include "platform/db/sqlidentifier.h"
#include "shell/maintenance/seeddata.h"

namespace {
// Gives each shop's connection the name test1, test2, and so on, so shops made in one run never
// share a name.
int connectionSerial = 0;
}

NoticeWatch::NoticeWatch(ShopEvents& events, std::function<bool()> inTransaction)
    : inTransaction_(std::move(inTransaction)) {
    // Scanning starts at ShopEvents' own method offset, so the signals it inherits from QObject
    // are not watched. Connecting by QMetaMethod lets signals that carry arguments reach the
    // argument-less sent().
    const QMetaObject& notices = ShopEvents::staticMetaObject;
    const QMetaMethod slot = staticMetaObject.method(staticMetaObject.indexOfSlot("sent()"));
    for (int i = notices.methodOffset(); i < notices.methodCount(); ++i)
        if (notices.method(i).methodType() == QMetaMethod::Signal)
            connect(&events, notices.method(i), this, slot);
}

void NoticeWatch::sent() {
    // One slot serves every signal, so sender() and senderSignalIndex() name the signal that
    // fired.
    if (!inTransaction_()) return;
    ADD_FAILURE() << "ShopEvents::"
                  << sender()->metaObject()->method(senderSignalIndex()).name().toStdString()
                  << " was sent while a transaction was open";
}

TempShop::TempShop(bool openDatabase)
    : paths(dir.path(), QStringLiteral(LAUNDRYSHOP_SOURCE_SHARE),
            dir.path() + QStringLiteral("/documents")),
      clock(QDateTime(QDate(2026, 12, 12), QTime(9, 30, 0))) {
    qputenv("LAUNDRYSHOP_HOME", dir.path().toUtf8());
    QDir().mkpath(paths.documentsFolder());
    dm = std::make_unique<TDM1>(nullptr, QStringLiteral("test%1").arg(++connectionSerial));
    settings = std::make_unique<ProgramSettings>(paths.iniFile());
    context = std::make_unique<Context>(Context{dm->ADOConnection1(), prompt, clock, *settings,
                                                desktop, paths, session, events, dialogs});
    prompt.watchTransactions([this] { return dm->ADOConnection1().inTransaction(); });
    notices = std::make_unique<NoticeWatch>(
        events, [this] { return dm && dm->ADOConnection1().inTransaction(); });
    session.logIn(Session::kAdministratorCode, QString());
    for (int right = 1; right <= Session::kRightCount; ++right) session.setRight(right, true);
    if (openDatabase) open();
}

TempShop::~TempShop() {
    checkBooks();
    // The database goes first because it was built on dm's connection.
    database.reset();
    dm.reset();
}

void TempShop::open() {
    database = std::make_unique<ShopDatabase>(dm->ADOConnection1(), paths);
    try {
        database->open(&SeedData::writeFirstStart);
    } catch (const ShopDatabase::Refused& refused) {
        ADD_FAILURE() << "shop database refused: " << refused.reason.toStdString();
    }
}

void TempShop::write(const QString& sql, const QVariantList& values) {
    // What the saves so far moved is checked before the set-up moves the figures again.
    checkBooks();
    Tx tx(db());
    tx.exec(sql, values);
    tx.commit();
    // Retakes the baseline so the set-up's own changes are not later reported as broken.
    if (books_) keepBooks();
}

void TempShop::keepBooks() { books_ = ShopBooks(db()).differences(); }

void TempShop::checkBooks() {
    if (!books_) return;
    for (const QString& line : ShopBooks(db()).broken(*books_)) ADD_FAILURE() << qPrintable(line);
}

int TempShop::count(const QString& table) {
    return db()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoteIdentifier(table)))
        .toInt();
}

void TempShop::emptyTables(const QStringList& tables) {
    checkBooks();
    Tx tx(db());
    for (const QString& table : tables)
        tx.exec(QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(table)));
    tx.commit();
    if (books_) keepBooks();
}

QStringList TempShop::catalogueTables() {
    return {QStringLiteral("服务项目"), QStringLiteral("服装类型"), QStringLiteral("服装颜色"),
            QStringLiteral("品牌"),     QStringLiteral("附件"),     QStringLiteral("瑕疵")};
}

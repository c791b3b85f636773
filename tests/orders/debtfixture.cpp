/*
 * Builds the shop state the debt tests start from and gives them small SQL helpers over 收衣明细. The
 * constructor seeds member M1, sends tickets to the capture backend, saves the settings the
 * payment reads and lets both forms' print questions show inside a transaction. addItem, item,
 * column and scalar then write and read single rows through the shop's database. changedRows and
 * countRows compare two database dumps, so a test can count the rows a save wrote.
 */
#include "debtfixture.h"

#include "platform/db/sqlvalues.h"

const QDate DebtFixture::kDate(2026, 5, 6);

DebtFixture::DebtFixture() {
    shop.keepBooks();
    addMember(QStringLiteral("M1"), QStringLiteral("13800001111"), 100, 5, QStringLiteral("王芳"));
    // capture is a member of the fixture, so the pointer stays valid for every test; tests that
    // need another backend reassign it.
    shop.context->print = &capture;
    shop.settings->setText(QStringLiteral("需要密码"), QStringLiteral("否"));
    shop.settings->setText(QStringLiteral("预览"), QStringLiteral("否"));
    shop.settings->setText(QStringLiteral("店铺名称"), QStringLiteral("洁净洗衣店"));
    // The three texts are saved in one call; setOverdraft saves again on its own, so a test may
    // change overdraft after construction.
    shop.settings->save();
    shop.write(QStringLiteral("UPDATE \"小票\" SET \"票尾\" = '谢谢惠顾'"));
    // Both forms are registered here because the parameterised tables run every case once per
    // form.
    for (const CardPayment::Caller caller :
         {CardPayment::Caller::ReturnDesk, CardPayment::Caller::DebtSettlement})
        shop.prompt.allowPrintInTransaction(DebtPayment::printQuestion(caller));
}

void DebtFixture::setBalance(std::optional<double> balance) {
    // A null QVariant binds SQL NULL, which is how the tests model a member with no balance at
    // all.
    shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = ? WHERE \"会员卡号\" = 'M1'"),
               {balance ? QVariant(*balance) : QVariant()});
}

void DebtFixture::setOverdraft(bool allowed) {
    shop.settings->setText(QStringLiteral("透支"),
                           allowed ? QStringLiteral("是") : QStringLiteral("否"));
    shop.settings->save();
}

void DebtFixture::addItem(int id, double total, bool taken, const QString& card,
                          const QString& name, const QString& received, const QString& paid,
                          const QString& cancelled) {
    // Each item gets receipt number 1000 + id and serial "L" + id; id 2 gives 1002 and "L2", which
    // the search tests look up. Every row shares one phone, so a phone search matches all debts.
    shop.write(QStringLiteral(
                   "INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"流水号\", \"会员卡号\", "
                   "\"顾客姓名\", \"联系电话\", \"服装类型\", \"数量\", \"总价格\", \"收衣日期\", "
                   "\"收衣时间\", \"取走\", \"撤单标志\", \"备注2\", \"付款情况\") "
                   "VALUES (?, ?, ?, ?, ?, '13900000000', '西服', 1, ?, ?, '09:05:07', ?, ?, "
                   "'未转出', ?)"),
               {id, 1000 + id, QStringLiteral("L%1").arg(id), card, name, total, received,
                SqlValues::yesNo(taken), cancelled, paid});
}

// The total is read back from the row rather than passed in, so the request carries exactly what
// the database holds.
DebtPayment::Item DebtFixture::item(int id) {
    return DebtPayment::Item{
        QString::number(id),
        scalar(QStringLiteral("SELECT \"总价格\" FROM \"收衣明细\" WHERE \"id\" = ?"), {id})
            .toDouble()};
}

QString DebtFixture::column(int id, const QString& name) {
    // The column name is spliced into the SQL text with arg; only the id is bound as a value.
    return scalar(QStringLiteral("SELECT \"%1\" FROM \"收衣明细\" WHERE \"id\" = ?").arg(name),
                  {id})
        .toString();
}

QVariant DebtFixture::scalar(const QString& sql, const QVariantList& values) {
    return shop.db().scalar(sql, values);
}

// Rows are compared as whole strings, so a row with one changed cell shows up as new. Rows only in
// `before`, that is deleted ones, are not reported.
QStringList changedRows(const QStringList& before, const QStringList& after) {
    QStringList rows;
    for (const QString& row : after)
        if (!before.contains(row)) rows << row;
    return rows;
}

// The prefix includes the colon, so a table whose name starts another table's name is not matched.
// With an empty `cells` list every row of the table counts.
int countRows(const QStringList& rows, const QString& table, const QStringList& cells) {
    int count = 0;
    for (const QString& row : rows) {
        if (!row.startsWith(table + QLatin1Char(':'))) continue;
        const QStringList have = row.mid(table.size() + 1).split(QLatin1Char('|'));
        bool all = true;
        for (const QString& cell : cells) all = all && have.contains(cell);
        if (all) ++count;
    }
    return count;
}

#pragma once

#include <QDate>

struct Context;
class Tx;

// Deletes the journal and item rows dated before a chosen day ("历史数据删除"),
// after its question, in one transaction. Rows of the chosen day itself stay.
class HistoryDeletion {
  public:
    explicit HistoryDeletion(Context& context) : context_(context) {}

    // True when the rows were deleted (the window then closes); false when the
    // operator was refused or did not confirm. Throws DbError after a rollback.
    bool run(const QDate& before);

    // The deletes themselves, inside the caller's transaction.
    static void deleteBefore(Tx& tx, const QDate& before);

  private:
    Context& context_;
};

#pragma once

#include <QDate>
#include <functional>
#include <memory>
#include <variant>

#include "platform/ui/prompt.h"
#include "shell/common/outcome.h"

struct Context;
class Tx;

// Deletes the journal and item rows dated before a chosen day ("历史数据删除"),
// after its question, in one transaction. Rows of the chosen day itself stay. A tag
// that only the deleted items held is freed in the same transaction.
class HistoryDeletion {
  public:
    explicit HistoryDeletion(Context& context) : context_(context) {}

    // Done when the rows were deleted (the window then closes); cancelled when the
    // operator was refused or did not confirm. Throws DbError after a rollback.
    Outcome run(const QDate& before);

    // Called between pieces of the deletion with the rows deleted and the rows to go.
    using Step = std::function<void(qint64 done, qint64 total)>;

    // The deletes themselves, inside the caller's transaction, a few thousand rows at
    // a time so that `step` is heard from while years of rows go. Frees the tags of
    // the open items deleted that no open item hangs on any more.
    static void deleteBefore(Tx& tx, const QDate& before, const Step& step = {});

  private:
    friend class CommandRunner;

    struct Plan {
        QDate before;
    };

    std::variant<Plan, Outcome> prepare(const QDate& before) const;
    // The deletes, telling the progress window how far they have come.
    void apply(Tx& tx, const Plan& plan);
    void finish(const Plan& plan);

    Context& context_;
    // Opened by apply and closed by finish (or by run on an error), so that it stays
    // up while the transaction commits, which on years of rows takes seconds of its
    // own.
    std::unique_ptr<Prompt::Progress> progress_;
};

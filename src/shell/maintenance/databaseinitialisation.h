#pragma once

struct Context;

// The administrator's "数据初始化": after the check and three confirmations, empties
// the database and writes the seed rows again, all in one transaction, so a failure
// leaves the shop's data as it was.
class DatabaseInitialisation {
  public:
    explicit DatabaseInitialisation(Context& context) : context_(context) {}

    // True when the database was initialised and the program must now end; false when
    // the operator was refused or cancelled. A refused statement throws DbError after
    // the transaction has been rolled back.
    bool run();

  private:
    bool confirm();

    Context& context_;
};

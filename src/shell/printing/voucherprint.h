#pragma once

#include <QString>
#include <functional>

#include "platform/print/printdocument.h"
#include "shell/common/printsettings.h"
#include "shell/common/tickettemplate.h"

struct Context;
class Tx;

// The printing of a voucher inside its save's transaction, the command runner's print
// stage (commandrunner.h): the print question first; on 确定 the ticket footer is read
// in the transaction and the copies print on the templates without the 80 mm pair,
// after the ticket copies prompt. A print failure propagates and undoes the save.
class VoucherPrint {
  public:
    // How one copy is built on the chosen template.
    using Build = std::function<PrintDocument(const TicketTemplate&)>;
    // Called once after 确定 with the ticket footer (小票.票尾); returns how each copy
    // is built, so data read for the voucher is read only when it prints.
    using Prepare = std::function<Build(const QString& footer)>;

    VoucherPrint(Context& context, Tx& tx);

    // Returns whether the operator chose to print. Print errors are thrown.
    bool offer(const QString& question, const Prepare& prepare) const;
    // The same with the print settings the save read when it was pressed.
    bool offer(const QString& question, const Prepare& prepare,
               const PrintSettings& settings) const;

  private:
    Context& context_;
    Tx& tx_;
};

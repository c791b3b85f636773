#pragma once

#include <functional>

#include "platform/print/printdocument.h"
#include "shell/common/printsettings.h"
#include "shell/common/tickettemplate.h"

struct Context;

// The templates of one printing form: whether it has the 80 mm pair, and how it
// fills a template with its data (called once per copy, as each copy is a run of
// its own).
struct TicketTemplateSet {
    bool has80mm = false;
    std::function<PrintDocument(const TicketTemplate&)> build;
};

// The one routine every ticket, voucher, delivery note and bill prints through:
// template by the width and margin settings, the copies prompt, then each copy
// previewed or sent straight to the default printer.
class ReceiptPrinter {
  public:
    enum class Copies {
        TicketPrompt,  // "请输入打印小票的张数"
        ReportPrompt,  // "请输入打印的张数"
        NoPrompt,      // reprints: the copies setting
    };

    explicit ReceiptPrinter(Context& context);

    // Returns when the last copy has been previewed or printed. A print failure is
    // thrown (PrintError), so a save printing inside its transaction rolls back; a
    // copies answer that is not a whole number is refused with a message.
    void print(const TicketTemplateSet& templates, Copies copies);
    // The same with the settings a save read when it was pressed.
    void print(const TicketTemplateSet& templates, Copies copies, const PrintSettings& settings);

    static const QString kTicketPrompt;
    static const QString kReportPrompt;

  private:
    Context& context_;
};

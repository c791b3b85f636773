/*
 * Runs a save's print stage: it asks the print question, and only on acceptance reads the footer
 * through the save's transaction and prints.
 */
#include "shell/printing/voucherprint.h"

#include "platform/db/tx.h"
#include "shell/common/context.h"
#include "shell/common/receiptprinter.h"
#include "shell/settings/ticketsettings.h"

VoucherPrint::VoucherPrint(Context& context, Tx& tx) : context_(context), tx_(tx) {}

bool VoucherPrint::offer(const QString& question, const Prepare& prepare) const {
    // The print settings are read fresh from the program settings on each call.
    return offer(question, prepare, PrintSettings::load(context_.settings));
}

bool VoucherPrint::offer(const QString& question, const Prepare& prepare,
                         const PrintSettings& settings) const {
    // Cancelling returns false before prepare runs, so nothing is read or printed.
    if (!context_.prompt.okCancel(QStringLiteral("询问"), question, Prompt::Icon::Question))
        return false;
    TicketTemplateSet templates;
    templates.has80mm = false;
    templates.build = prepare(TicketSettingsStore::footer(tx_.connection()));
    ReceiptPrinter(context_).print(templates, ReceiptPrinter::Copies::TicketPrompt, settings);
    return true;
}

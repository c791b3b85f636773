/*
 * Asks for the number of copies unless the NoPrompt mode is chosen, picks a template from the
 * width and margin settings, then builds each copy and previews or prints it through the context's
 * backend. An empty answer counts as zero. A non-integer answer warns and prints nothing.
 */
#include "shell/common/receiptprinter.h"

#include "platform/print/printbackend.h"
#include "platform/print/printerror.h"
#include "shell/common/context.h"
#include "shell/common/printsettings.h"

// Ten blanks after the prompt widen the input box, as the operators know it.
const QString ReceiptPrinter::kTicketPrompt = QStringLiteral("请输入打印小票的张数          ");
const QString ReceiptPrinter::kReportPrompt = QStringLiteral("请输入打印的张数          ");

ReceiptPrinter::ReceiptPrinter(Context& context) : context_(context) {}

void ReceiptPrinter::print(const TicketTemplateSet& templates, Copies copies) {
    print(templates, copies, PrintSettings::load(context_.settings));
}

void ReceiptPrinter::print(const TicketTemplateSet& templates, Copies copies,
                           const PrintSettings& settings) {
    // With NoPrompt this stored value is the copy count itself; otherwise it only prefills the
    // prompt.
    const QString preset = settings.copies.trimmed();

    QString answer = preset;
    if (copies != Copies::NoPrompt) {
        answer = context_.prompt
                     .input(QStringLiteral("请输入"),
                            copies == Copies::TicketPrompt ? kTicketPrompt : kReportPrompt, preset)
                     .trimmed();
        // An emptied answer becomes "0", so nothing prints and no warning about a non-integer
        // appears.
        if (answer.isEmpty()) answer = QStringLiteral("0");
    }

    const std::optional<TicketTemplate> chosen =
        TicketTemplate::choose(settings.width, settings.margin, templates.has80mm);
    // With no template for these settings it returns silently, before the answer is even checked.
    if (!chosen) return;

    bool whole = false;
    const int count = answer.toInt(&whole);
    if (!whole) {
        context_.prompt.message(QStringLiteral("提示"),
                                QStringLiteral("打印张数“%1”不是整数，没有打印！").arg(answer),
                                Prompt::Icon::Warning);
        return;
    }
    if (count <= 0) return;
    // The backend is checked only once something would print, so a zero answer works without one.
    if (!context_.print) throw PrintError(QStringLiteral("打印功能不可用！"));

    for (int copy = 0; copy < count; ++copy) {
        // A fresh document per copy: an answer of "3" calls build three times.
        const PrintDocument document = templates.build(*chosen);
        if (settings.preview)
            context_.print->preview(document);
        else
            context_.print->print(document);
    }
}

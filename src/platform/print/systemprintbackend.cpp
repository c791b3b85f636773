/*
 * Prints or previews a document on the system's default printer by first laying it out into pages,
 * then painting each laid-out page with its own paper size. Printing goes straight to the printer
 * and turns every refusal into a PrintError carrying an operator message. Preview hands a printer
 * to a modal preview dialog, which asks for the pages through its paintRequested signal, and
 * reports a failed paint only after the dialog closes.
 */
#include "platform/print/systemprintbackend.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

#include "platform/print/pagepainter.h"
#include "platform/print/printerror.h"
#include "platform/print/printlayouter.h"
#include "platform/ui/shownover.h"

namespace {

// The operator message for when there is no usable default printer.
const QString kNoPrinter =
    QStringLiteral("没有找到默认打印机，无法打印！请先安装打印机驱动并把它设为默认打印机。");

// Each page gets its own paper size in millimetres, in portrait and with zero margins, so pages of
// different sizes can follow one another in one job.
void setPage(QPrinter& printer, const LaidOutPage& page) {
    printer.setPageLayout(QPageLayout(QPageSize(page.sizeMm, QPageSize::Millimeter),
                                      QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
}

// Every page of the layout on the printer; false when the printer refused.
bool paintAll(QPrinter& printer, const PrintLayout& layout) {
    // An empty layout never begins a painter and counts as printed.
    if (layout.pages.isEmpty()) return true;
    // Full-page mode places painter coordinates at the paper's edge, matching the zero margins.
    printer.setFullPage(true);
    // The first page's size has to be set before begin(), because begin() starts that page.
    setPage(printer, layout.pages.first());
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (int i = 0; i < layout.pages.size(); ++i) {
        if (i > 0) {
            // The next page's size is set before newPage() so that the new page takes it.
            setPage(printer, layout.pages[i]);
            if (!printer.newPage()) return false;
        }
        PagePainter::paint(painter, layout.pages[i]);
    }
    return painter.end();
}

}  // namespace

SystemPrintBackend::SystemPrintBackend(QWidget* previewParent) : parent_(previewParent) {}

void SystemPrintBackend::print(const PrintDocument& document) {
    const PrintLayout layout = PrintLayouter::layout(document);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw PrintError(kNoPrinter);
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(document.title());
    // A printer built from valid printer info can still be unusable, and that case gets the same
    // message.
    if (!printer.isValid()) throw PrintError(kNoPrinter);
    if (!paintAll(printer, layout))
        throw PrintError(QStringLiteral("打印机“%1”无法打印！").arg(info.printerName()));
}

void SystemPrintBackend::preview(const PrintDocument& document) {
    const PrintLayout layout = PrintLayouter::layout(document);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a printer the preview still shows; printing from it then fails in the
    // preview's own print dialog.
    const auto owned = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                     : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    QPrinter& printer = *owned;
    printer.setDocName(document.title());
    // The dialog opens at the first page's size; each repaint sets every page's size again through
    // paintAll.
    if (!layout.pages.isEmpty()) setPage(printer, layout.pages.first());
    QPrintPreviewDialog dialog(&printer, parent_);
    dialog.setWindowTitle(document.title());
    // Over the desk that prints, not over the main window that owns the preview.
    const ShownOver over(dialog, ShownOver::windowInFront());
    // Set by any paint the dialog requests, whether for the preview itself or for printing from
    // it.
    bool failed = false;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&layout, &failed](QPrinter* target) {
                         if (!paintAll(*target, layout)) failed = true;
                     });
    dialog.exec();
    // The error comes only after the dialog has closed, since the lambda only records the failure.
    if (failed) throw PrintError(QStringLiteral("打印失败！"));
}

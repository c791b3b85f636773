/*
 * Renders a layout to a PDF at 1200 dots per inch through one painter that spans all pages. Each
 * page gets its own millimetre size with no margins. The first page's size is set before the
 * painter begins; each later page has its size set just before newPage, so that the new page takes
 * it.
 */
#include "platform/print/pdfwriter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/print/pagepainter.h"
#include "platform/print/printerror.h"

void PdfWriter::write(const PrintLayout& layout, const QString& path) {
    // An empty layout is rejected first, because the first page's size is needed before painting
    // starts.
    if (layout.pages.isEmpty()) throw PrintError(QStringLiteral("没有可打印的页面。"));
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setTitle(layout.title);
    writer.setCreator(QStringLiteral("laundryshop"));
    const auto pageLayout = [](const LaidOutPage& page) {
        return QPageLayout(QPageSize(page.sizeMm, QPageSize::Millimeter), QPageLayout::Portrait,
                           QMarginsF(), QPageLayout::Millimeter);
    };
    writer.setPageLayout(pageLayout(layout.pages.first()));
    QPainter painter;
    if (!painter.begin(&writer)) throw PrintError(QStringLiteral("无法写入文件：%1").arg(path));
    for (int i = 0; i < layout.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(pageLayout(layout.pages[i]));
            writer.newPage();
        }
        PagePainter::paint(painter, layout.pages[i]);
    }
    // If end() reports failure, the output could not be completed; this is raised the same way as
    // a failed begin().
    if (!painter.end()) throw PrintError(QStringLiteral("无法写入文件：%1").arg(path));
}

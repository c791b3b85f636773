/*
 * Builds the window every performance detail shares: a FooterGrid with the kind's detail columns
 * and a yellow footer, alone in a vertical layout. An exporter gated on the administrator check is
 * created next, and a double-click on a row runs the export. The rows are given to the grid last,
 * once everything else is in place.
 */
#include "reports/performance/performancedetailwindow.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/export/gridexporter.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/guard.h"
#include "shell/common/context.h"

PerformanceDetailWindow::PerformanceDetailWindow(Context& context, SalesPerformance::Kind kind,
                                                 const Texts& texts,
                                                 const SalesPerformance::Statement& rows,
                                                 QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);

    grid_ =
        new FooterGrid(context_.db, context_.prompt, SalesPerformance::detailColumns(kind), this);
    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->setFooterYellow(true);
    grid_->setHint(texts.hint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    // Only the receiving list, with its many columns, is left unstretched and given the wider
    // size.
    if (kind == SalesPerformance::Kind::Receiving) {
        // The receiving list keeps its columns at their width and scrolls sideways.
        resize(900, 520);
    } else {
        grid_->view()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        resize(860, 480);
    }

    // The administrator check is a lambda handed to the exporter, so it reads the session when the
    // exporter calls it, not while the window is being built.
    exporter_ = std::make_unique<GridExporter>(
        context_.prompt, context_.desktop,
        GridExporter::Options{texts.exportName, [this] {
                                  return context_.session.requireAdministrator(
                                      context_.prompt, QStringLiteral("提示"),
                                      QStringLiteral("只有系统管理员有此权限！请用系统管理员身份"
                                                     "登陆后进行操作！"));
                              }});
    connect(grid_, &FooterGrid::rowActivated, this,
            guardedSlot(context_.prompt, [this] { exportGrid(); }));

    // The window keeps no copy of `rows`; only what the grid receives here survives the
    // constructor.
    guarded(context_.prompt,
            [this, &rows] { grid_->setStatement(rows.sql, rows.values, rows.order); });
}

PerformanceDetailWindow::~PerformanceDetailWindow() = default;

void PerformanceDetailWindow::exportGrid() {
    // The snapshot is taken through a lambda handed to the exporter, not read here.
    exporter_->run([this] { return grid_->snapshot(); });
}

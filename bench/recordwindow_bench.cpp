// The customer record query window on the ten-year shop, as the operator uses it: the
// window open on every item, a name fragment committed into the partial-text field (as
// an input method commits it), and the time until the grid has painted the first page
// of the matching items. The footer's spans are summed afterwards while the window
// takes events; they are timed by the record query's service cases.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>
#include <memory>
#include <stdexcept>
#include <string>

#include "benchshop.h"
#include "benchtable.h"
#include "platform/ui/footergrid.h"
#include "reports/records/danlishifrm.h"
#include "shopcopy.h"

namespace {

const char* const kNameFragment = "record query window, name fragment over every date, first page";

// A given name the generated shop's customers often bear: two characters, so the field
// is searched by a scan (165 208 matching items on the ten-year shop).
const QString kFragment = QStringLiteral("秀兰");

void settle() { QApplication::processEvents(); }

void nameFragment(benchmark::State& state) {
    try {
        ShopCopy copy(BenchTable::tenYearShop());
        BenchShop shop(copy.folder());
        Tdanlishi window(shop.context());
        window.show();
        settle();
        auto* field = window.findChild<QLineEdit*>(QStringLiteral("Edit3"));
        auto* grid = window.findChild<FooterGrid*>();
        if (!field || !grid) throw std::runtime_error("the window has no partial-text field");
        field->setFocus();
        for (auto _ : state) {
            field->clear();
            grid->finishFooter();
            settle();
            QInputMethodEvent commit;
            commit.setCommitString(kFragment);
            QElapsedTimer timer;
            timer.start();
            QApplication::sendEvent(field, &commit);
            grid->view()->viewport()->repaint();
            state.SetIterationTime(BenchTable::seconds(timer));
            if (grid->model()->rowCount() == 0) {
                state.SkipWithError("the name fragment listed no item");
                break;
            }
            grid->finishFooter();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchTable::registerTimed(kNameFragment, nameFragment, 3, 5);
    BenchTable::setBudget(kNameFragment, "1 s");
    return BenchTable::runAndPrint(argc, argv);
}

// Times the tag batch creation on a fresh shop: 1 000, 5 000 and 20 000 tags, each
// batch in its own shop so every run starts from an empty pool.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/db/dm1.h"
#include "platform/db/shopdatabase.h"
#include "platform/ini/programsettings.h"
#include "platform/sys/clock.h"
#include "platform/sys/desktop.h"
#include "platform/sys/shoppaths.h"
#include "shell/common/context.h"
#include "shell/common/session.h"
#include "shell/common/shopevents.h"
#include "shell/maintenance/seeddata.h"
#include "shell/tags/tagbatch.h"

namespace {

// Answers nothing and shows nothing; a benchmark has no operator.
class QuietPrompt final : public Prompt {
  public:
    // Keeps the last message text so that timeBatch can print why a batch failed.
    void message(const QString&, const QString& text, Icon) override { last = text; }
    // Every question is answered OK or yes, and every input keeps its prefill, so the batch never
    // waits on a choice. File dialogs behave as cancelled.
    bool okCancel(const QString&, const QString&, Icon) override { return true; }
    bool yesNo(const QString&, const QString&, Icon) override { return true; }
    QString input(const QString&, const QString&, const QString& prefill) override {
        return prefill;
    }
    std::optional<QString> saveFileName(FileDialog&) override { return std::nullopt; }
    std::optional<QString> openFileName(FileDialog&) override { return std::nullopt; }
    QString last;
};

// Builds a whole shop in a new temporary folder, seeded as on first start, so each count starts
// from the same pool. Only TagBatch::run is timed.
double timeBatch(int count) {
    QTemporaryDir dir;
    ShopPaths paths(dir.path());
    TDM1 dm;
    ShopDatabase database(dm.ADOConnection1(), paths);
    database.open(&SeedData::writeFirstStart);
    QuietPrompt prompt;
    SystemClock clock;
    RecordingDesktop desktop;
    ProgramSettings settings(paths.iniFile());
    Session session;
    session.logIn(Session::kAdministratorCode, QString());
    ShopEvents events;
    Context context{dm.ADOConnection1(), prompt, clock, settings, desktop, paths, session, events};

    // The request passes "A", an empty string, "00001" and the count as text, the same values
    // tags_bench uses.
    TagBatchRequest request{QStringLiteral("A"), QString(), QStringLiteral("00001"),
                            QString::number(count)};
    QElapsedTimer timer;
    timer.start();
    const TagBatch::Result result = TagBatch(context).run(request);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    // A failed batch still returns its time. The printed line shows the prompt's last message.
    if (result != TagBatch::Result::Created)
        std::printf("batch failed: %s\n", qPrintable(prompt.last));
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Prints one line per count, the count right-aligned in six columns and the time with one
    // decimal, such as "  1000 tags:    123.4 ms".
    for (const int count : {1000, 5000, 20000})
        std::printf("%6d tags: %8.1f ms\n", count, timeBatch(count));
    return 0;
}

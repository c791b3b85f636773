/*
 * Creates the frame's MDI area as its central widget. Activating a child by caption is left to the
 * MdiChildren helper on that area.
 */
#include "shell/mainfrm.h"

#include "platform/ui/mdichildren.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"

#include <QMdiArea>

TMAIN::TMAIN(Context& context, FormCatalog& catalog, QWidget* parent)
    : QMainWindow(parent), context_(context), catalog_(catalog), mdiArea_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("MAIN"));
    setCentralWidget(mdiArea_);
}

bool TMAIN::ActivateChildByCaption(const QString& caption) {
    // Returns the helper's result, so the caller learns whether a child with that caption was
    // brought forward.
    return MdiChildren::activateByCaption(*mdiArea_, caption);
}

void TMAIN::applyRights(const Session& session) { Q_UNUSED(session); }

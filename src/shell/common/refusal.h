#pragma once

#include <QString>

#include "platform/ui/prompt.h"

// The caption of the program's everyday boxes: refusals, success texts, notices.
inline const QString kNoticeCaption = QStringLiteral("提示");

// Why a command was refused before it wrote anything: the box the operator sees and
// the object name of the field the form puts the focus on (empty for none).
struct Refusal {
    QString caption;
    QString text;
    Prompt::Icon icon = Prompt::Icon::Error;
    QString focus = {};

    // A refusal without a text stops quietly: the operator closed a dialog, or the
    // box was shown already.
    void show(Prompt& prompt) const {
        if (!text.isEmpty()) prompt.message(caption, text, icon);
    }
};

// The everyday refusal: an error box under kNoticeCaption, the focus on the field named.
inline Refusal refusal(const QString& text, const QString& focus = {}) {
    return Refusal{kNoticeCaption, text, Prompt::Icon::Error, focus};
}

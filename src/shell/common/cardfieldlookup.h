#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "shell/common/cardentry.h"

class QLineEdit;
struct Context;

// Runs a form's card lookup from its card field: when the field is left, or on Enter
// in it, as the entry the form hands in says (never both). It writes the card text
// back as the entry gives it, shows a refusal, empties the field where the entry says
// so and puts the focus back on it. A found member goes to the form through the entry;
// the form clears its member fields from the signals.
class CardFieldLookup : public QObject {
    Q_OBJECT
  public:
    CardFieldLookup(Context& context, CardEntry entry, QLineEdit* field);

    // Looks the field's card up now, as the trigger does (a pick in a quick search).
    void run();

  signals:
    // After the box, with the card field emptied where the form does so and focused.
    void refused(const CardEntry::Refused& refused);
    // No member to show: an empty card the form skips, or a number free for card
    // issue; `focus` is the object name the focus moved to (empty: left as it was).
    void passed(const QString& focus);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void lookUp();

    Context& context_;
    CardEntry entry_;
    QPointer<QLineEdit> field_;
    bool running_ = false;
};

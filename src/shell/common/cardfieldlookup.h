#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "members/cards/membercardlookup.h"

class QLineEdit;
struct Context;

// Runs a form's card lookup from its card field: when the field is left, or on Enter
// in it, as the form's row of MemberCardLookup says (never both). It writes the card
// text back as the form uses it, shows a refusal, empties the field where the form
// does and puts the focus back on it; the form fills or clears its member fields from
// the signals.
class CardFieldLookup : public QObject {
    Q_OBJECT
  public:
    CardFieldLookup(Context& context, MemberCardLookup::Form form, QLineEdit* field);

    MemberCardLookup::Form form() const { return form_; }
    // Looks the field's card up now, as the trigger does (a pick in a quick search).
    void run();

  signals:
    void found(const CardHolder& member);
    // After the box, with the card field emptied where the form does so and focused.
    void refused(const MemberCardLookup::Refused& refused);
    // No member to show: an empty card the form skips, or a number free for card
    // issue; `focus` is the object name the focus moved to (empty: left as it was).
    void passed(const QString& focus);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void lookUp();

    Context& context_;
    MemberCardLookup::Form form_;
    QPointer<QLineEdit> field_;
    bool running_ = false;
};

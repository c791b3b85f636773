#pragma once

#include <QObject>
#include <memory>

#include "members/sms/membersmsdialogs.h"

class FooterGrid;
class QAction;
class QMenu;
class QPushButton;
struct Context;

// The member file's SMS commands: single send, group send and the low-balance
// reminder, as one menu on the "发送短信" button and the same items in the grid's
// pop-up menu (the same actions, so both obey the same enabling).
class MemberSmsMenu : public QObject {
    Q_OBJECT
  public:
    static const QString kPreset;  // the reminder's prefilled body

    // `button` gets the menu, `grid`'s view the pop-up; both must outlive the menu,
    // which is parented to the button.
    MemberSmsMenu(Context& context, QPushButton* button, FooterGrid* grid,
                  std::unique_ptr<MemberSmsDialogs> dialogs);

    // Enables the single send by the operator's right "6"; the member file calls it
    // whenever it is shown.
    void applyRights();

    QMenu* buttonMenu() const { return buttonMenu_; }
    QMenu* popupMenu() const { return popupMenu_; }
    QAction* singleSend() const { return single_; }
    QAction* groupSend() const { return group_; }
    QAction* reminder() const { return reminder_; }

    void sendToCurrentMember();
    void sendToMany();
    void remindLowBalance();

  private:
    // The picker sends on its own and shows its own failures; one while showing it is
    // dropped, as the member file never reported it.
    void pick(const QList<SmsMemberRow>& rows, const QString& message);

    Context& context_;
    FooterGrid* grid_;
    std::unique_ptr<MemberSmsDialogs> dialogs_;
    QMenu* buttonMenu_;
    QMenu* popupMenu_;
    QAction* single_;
    QAction* group_;
    QAction* reminder_;
};

#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include "members/sms/smsmemberrow.h"

class QCheckBox;
class QTableWidget;
class TickList;
struct Context;

// The member picker of the group send and the reminder: a tick per member, and
// "确定发送" sends the message to the ticked members' phones, 100 numbers a call.
class Tduanxinhuiyuan : public QDialog {
    Q_OBJECT
  public:
    explicit Tduanxinhuiyuan(Context& context, QWidget* parent = nullptr);

    // The rows to offer and the complete message to send them.
    void setRows(const QList<SmsMemberRow>& rows, const QString& message);
    // The phones of the ticked rows, in list order.
    QStringList tickedPhones() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void send();

    Context& context_;
    QTableWidget* list_;
    TickList* ticks_;
    QCheckBox* selectAll_;
    QList<SmsMemberRow> rows_;
    QString message_;
};

#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

#include "platform/db/reportperiod.h"

class QCheckBox;
class QDateEdit;

// The date condition of a query window: "从" and "到" date pickers and, where the window
// has one, the tick that lifts the condition ("查询全部日期"). The controls carry the
// window's own component names, so its code and its tests find them as before.
class DateRangeFields : public QWidget {
  public:
    enum class Arrangement {
        Row,        // 从 [from] 到 [to] [tick]
        Column,     // 从 [from] over 到 [to], the tick below both; the pickers take the width
        TickApart,  // 从 [from] 到 [to]; the window lays the tick out itself
    };

    struct Setup {
        QString fromName = QStringLiteral("DateTimePicker1");
        QString toName = QStringLiteral("DateTimePicker2");
        QString fromLabel = QStringLiteral("从");
        QString toLabel = QStringLiteral("到");
        // No tick when the text is empty.
        QString allDatesText = QStringLiteral("查询全部日期");
        QString allDatesName = QStringLiteral("CheckBox1");
        Arrangement arrangement = Arrangement::Row;

        // "开始日期" over "结束日期", no tick: a report's period.
        static Setup startAndEnd() {
            Setup setup;
            setup.fromLabel = QStringLiteral("开始日期");
            setup.toLabel = QStringLiteral("结束日期");
            setup.allDatesText.clear();
            setup.arrangement = Arrangement::Column;
            return setup;
        }
    };

    DateRangeFields(const Setup& setup, QWidget* parent);

    QDateEdit* fromPicker() const { return from_; }
    QDateEdit* toPicker() const { return to_; }
    // The tick, or null when the window has none.
    QCheckBox* allDatesBox() const { return allDates_; }

    // Both dates at `day`, the tick as asked.
    void reset(const QDate& day, bool allDates);

    bool allDates() const;
    QDate from() const;
    QDate to() const;
    // The dates picked, or every date while the tick stands.
    ReportPeriod period() const;

  private:
    QDateEdit* from_;
    QDateEdit* to_;
    QCheckBox* allDates_ = nullptr;
};

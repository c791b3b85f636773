#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "members/cards/cardholder.h"
#include "orders/receiving/receivinglines.h"
#include "shell/common/outcome.h"
#include "shell/common/recorddays.h"

struct Context;

// The receiving desk's state and work as a plain model; the form Tshouyi shows it and
// holds no logic of its own.
//
// How the form uses it:
// - Before a call the form copies what the operator typed into entry() and
//   customer() (the entry edits, the discount and salesperson boxes, the quantity,
//   the card and walk-in edits) and the pickup date picked; after it, it shows the
//   whole state again: the edits, lines(), the totals, the numbers, the radio groups
//   and the dates. Every call that can end somewhere else returns the object name of
//   the control to focus (empty: leave the focus). Message boxes are shown here,
//   through context.prompt.
// - Field names follow the components they stand for (see each member).
// - Grid: lines() row r is grid row r + 2; the form's cell edits call editCell(),
//   a cell selection selectCell(), BitBtn4/N1 deleteLine(); the key filter of columns
//   5–9 and 15 and the read-only column 9 are the form's.
// - Widget-only steps of the show (grid layout, preview button and date group
//   geometry, the camera label, panels) stay in the form; reset() does the rest and
//   is run on every show. The close calls closeSettings().
// - Pickers, the picker chain and the launchers are the form's; they write entry()
//   fields (or the edits, copied back before the next call).
class ReceivingDesk {
  public:
    enum class CustomerKind { Member = 0, WalkIn = 1 };

    struct Customer {
        CustomerKind kind = CustomerKind::Member;  // RzRadioGroup1
        QString card;                              // Edit1
        QString name;                              // Edit2
        QString phone;                             // Edit6
        QString address;                           // Edit17
        QString type;                              // Edit18
        QString balance;       // Edit3 (hidden): 卡内金额 as read from the card
        QString balanceAfter;  // Edit26: Edit3 − Edit4; blank until a card is accepted
        QString walkInName;    // Edit7
        QString walkInPhone;   // Edit9
    };

    // The entry row, texts as typed.
    struct Entry {
        QString service;                         // Edit16
        QString item;                            // Edit10
        QString colour;                          // Edit11
        QString brand;                           // Edit15
        QString remarks;                         // Edit13
        QString accessories;                     // Edit21
        QString tag;                             // Edit14
        QString price;                           // Edit12
        QString discount;                        // ComboBox2's text
        QString salesperson;                     // ComboBox3's text
        QString quantity = QStringLiteral("1");  // AdvSpinEdit1
        QString quickCode;                       // Edit25
    };

    // Takes a photo into the folder of the given id (ReceivingPhotos::take).
    using PhotoTaker = std::function<void(const QString& photoId)>;

    explicit ReceivingDesk(Context& context);

    Customer& customer() { return customer_; }
    const Customer& customer() const { return customer_; }
    Entry& entry() { return entry_; }
    const Entry& entry() const { return entry_; }
    ReceivingLines& lines() { return lines_; }
    const ReceivingLines& lines() const { return lines_; }

    QString total() const { return total_; }                  // Edit4
    QString points() const { return points_; }                // Edit30
    QString receiptNumber() const { return receiptNumber_; }  // Label8
    QString serialNumber() const { return serialNumber_; }    // Label4, SerialNumber
    bool paid() const { return paid_; }                       // RzRadioGroup2: 0 已付款
    void setPaid(bool paid) { paid_ = paid; }
    bool instantPickup() const { return instantPickup_; }  // RadioGroup1: 1 即时取件
    void setInstantPickup(bool instant) { instantPickup_ = instant; }
    QDate receivingDate() const { return days_.shown(); }                // DateTimePicker2
    QDate expectedPickupDate() const { return days_.dependentShown(); }  // DateTimePicker1
    // DateTimePicker2 changed by the administrator: the orders saved from now on carry
    // this date, and the pickup date follows it by 间隔 days, read again.
    void setReceivingDate(const QDate& date) { days_.set(date); }
    bool receivingDateEnabled() const;  // only the administrator may change it
    // The dates an order saved on `today` carries: the receiving date the administrator
    // set since the show, else today, also when the desk was shown the day before; the
    // pickup date the operator picked, else 间隔 days after that receiving date.
    QDate recordDate(const QDate& today) const { return days_.dateOn(today); }
    QDate pickupDate(const QDate& today) const { return days_.dependentOn(today); }
    // The pickup date shown in DateTimePicker1; one the operator changed is kept until
    // the receiving date changes, the interval changes or the desk is shown again.
    void setExpectedPickupDate(const QDate& date) { days_.pick(date); }
    // After the interval dialog: the pickup date follows the receiving date anew.
    void followInterval() { days_.follow(); }
    QStringList salespeople() const { return salespeople_; }  // ComboBox3's items
    static QStringList discounts();                           // ComboBox2's items
    // EntryField: "16" or "25", where the focus returns after a line is added.
    QString entryField() const { return entryField_; }
    void setEntryField(const QString& field) { entryField_ = field; }
    // QuickPickupMode as read on show: true unless 正常即时 is "正常".
    bool quickPickupInstant() const { return quickPickupInstant_; }
    // Captions of BitBtn15 … BitBtn24, "<price>元", set on show.
    QStringList quickPriceCaptions() const { return quickPriceCaptions_; }
    bool previewOn() const { return previewOn_; }  // BitBtn14 shown

    void setPhotoTaker(PhotoTaker taker) { takePhoto_ = std::move(taker); }
    // Has the photo taker (if any) take the photo of an added line.
    void takePhoto(const QString& photoId) const {
        if (takePhoto_) takePhoto_(photoId);
    }

    // The show's reset: settings, payment and pickup kind, dates, quantity, the lines
    // emptied, the receipt and serial numbers, customer and entry emptied, the
    // salespeople, kind 会员, discount "10", and every unsaved reservation freed.
    // Returns the focus, "Edit1".
    QString reset();
    // The close's write of 付款 and the column widths (columns 0 … 15 as shown); a
    // failure is ignored.
    void closeSettings(const QList<int>& columnWidths);
    // Grid column widths from the settings, columns 0 … 15 (column 14 is 0).
    QList<int> columnWidths() const;

    // Enter in Edit1: trim, lost-card check, lookup, fill or clear. Focus "Edit16"
    // when accepted, else "Edit1".
    QString enterCard();
    // FillMemberFields from a row of the member search grid: card and trimmed values,
    // no lost-card check, kind 会员. Focus "Edit16".
    QString pickMember(const CardHolder& member);
    void fillMemberFields(const CardHolder& member);
    void clearMemberFields();
    // RzRadioGroup1: focus "Edit1" or "Edit7".
    QString setCustomerKind(CustomerKind kind);

    // Enter in Edit7 / Edit9: the other field from the latest receipt when blank.
    QString walkInNameEntered();   // focus "Edit9"
    QString walkInPhoneEntered();  // focus "Edit16"
    // A pair picked in the walk-in search grid. Focus "Edit16".
    QString pickWalkIn(const QString& name, const QString& phone);

    // BitBtn2 "添加到收件单" (LineAddition). Focus as the addition ends.
    QString addLine();
    // Empties the entry row; the salesperson and the discount stay.
    void clearEntryRow() { entry_ = emptiedEntry(entry_); }
    static Entry emptiedEntry(const Entry& entry);
    // The points a line of this total shows: what the save credits the member under
    // the points rule, 0 while the customer is a walk-in, who is credited none.
    QString linePoints(const QString& total) const;
    // Enter in Edit25: the quick code's item into the entry row, EntryField "25".
    // Returns true when found (the form then runs the pickers of the 弹出 keys);
    // false after the message, with the focus on Edit25.
    bool enterQuickCode();
    // BitBtn15 … BitBtn24 (n = 1 … 10): the preset into the entry row, pickup kind
    // and 已付款, then the line is added. Focus as addLine().
    QString quickPrice(int n);
    // Leaving Edit16 or Edit10 (`leftField` is that object name): the catalogue
    // price of the entry's item and service, texts as typed, replaces the price when
    // the other field is not empty; no such item empties it.
    void takeCataloguePrice(const QString& leftField);

    // A cell of the current row changed (AdvStringGrid1SetEditText).
    void editCell(int row, int column, const QString& text);
    // AdvStringGrid1SelectCell: runs RecalcOrderTotals; false for column 9, which
    // is not edited.
    bool selectCell(int row, int column);
    // BitBtn4 / N1 (LineDeletion): asks, undoes the line's reservation, removes it. Done
    // when deleted.
    Outcome deleteLine(int row);
    void recalcOrderTotals();

    // What the save writes back onto the desk.
    void setTotal(const QString& total) { total_ = total; }
    void setSerialNumber(const QString& serial) { serialNumber_ = serial; }
    // A lost card: the member fields emptied, the discount kept.
    void clearLostCard();
    // After a committed save: the lines, customer fields and totals emptied, normal
    // pickup, 已付款; the customer kind stays. Returns the focus, "Edit1" or "Edit7".
    // The form showing the desk is told at once, so that the save's print question
    // stands over the emptied desk.
    QString clearAfterSave();
    void whenClearedAfterSave(std::function<void()> show) { showCleared_ = std::move(show); }
    // The field a customer of the desk's kind starts in: "Edit1" or "Edit7".
    QString customerField() const;
    // The receipt and serial numbers of the next order, read afresh; a receiving date
    // the administrator did not set moves on to today.
    void showNextNumbers();

  private:
    void recomputeLine(int row, int column);
    void showPointsOfCustomer();
    void changeCustomerKind(CustomerKind kind);

    Context& context_;
    Customer customer_;
    Entry entry_;
    ReceivingLines lines_;
    QString total_;
    QString points_;
    QString receiptNumber_;
    QString serialNumber_;
    bool paid_ = true;
    bool instantPickup_ = false;
    RecordDays days_;  // DateTimePicker2 and the pickup date DateTimePicker1 follows
    QStringList salespeople_;
    QString entryField_ = QStringLiteral("16");
    bool quickPickupInstant_ = true;
    QStringList quickPriceCaptions_;
    bool previewOn_ = true;
    PhotoTaker takePhoto_;
    std::function<void()> showCleared_;
};

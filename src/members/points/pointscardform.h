#pragma once

#include <QDialog>

#include "members/points/pointsgift.h"

class CardFieldLookup;
class FooterGrid;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct CardHolder;
struct Context;

// The gift to one member and the redemption: one card, the member as found, an
// amount and a remark; a finder panel for members by part of card, name or phone.
// Long-lived; every showing starts empty with the finder hidden.
class PointsCardForm : public QDialog {
    Q_OBJECT
  public:
    PointsCardForm(Context& context, PointsGift::Kind kind, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;  // card
    QLineEdit* Edit2 = nullptr;  // name
    QLineEdit* Edit3 = nullptr;  // phone
    QLineEdit* Edit4 = nullptr;  // points held
    QLineEdit* Edit5 = nullptr;  // amount
    QLineEdit* Edit6 = nullptr;  // balance
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QGroupBox* finderPanel = nullptr;
    QLineEdit* Edit13 = nullptr;
    FooterGrid* finderGrid = nullptr;

    void save();
    void openFinder();
    // The finder's current member into the card field, then the lookup.
    void pickFromFinder();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void clearMember();
    void fill(const CardHolder& member);
    void search();

    Context& context_;
    PointsGift::Kind kind_;
    CardFieldLookup* lookup_ = nullptr;
};

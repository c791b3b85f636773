#pragma once

#include <QLabel>
#include <QList>
#include <functional>

struct Context;
class CameraPreview;
class FooterGrid;
class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class RadioGroup;
class ReceivingGrid;
class ReceivingGridModel;

// A label that runs its action when clicked, with the hand cursor (Label10).
class ClickLabel final : public QLabel {
  public:
    ClickLabel(const QString& text, QWidget* parent);
    void onClicked(std::function<void()> action) { clicked_ = std::move(action); }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::function<void()> clicked_;
};

// The controls of the receiving desk, created under their component names and placed
// as on the desk. Tshouyi connects them and copies their values to and from
// ReceivingDesk; nothing here reacts to the operator.
class ShouyiUi {
  public:
    // Builds every control into `form`; the line grid shows `gridModel`, and the
    // search grids read through the context's connection.
    void setupUi(QWidget* form, Context& context, ReceivingGridModel* gridModel);
    // What the camera picture's tip and its help label say.
    static QString cameraHint();

    // Customer column.
    RadioGroup* customerKind;  // RzRadioGroup1
    QGroupBox* memberGroup;    // GroupBox1
    QGroupBox* walkInGroup;    // GroupBox2
    QLineEdit* card;           // Edit1
    QLineEdit* memberName;     // Edit2
    QLineEdit* memberPhone;    // Edit6
    QLineEdit* address;        // Edit17
    QLineEdit* memberType;     // Edit18
    QLineEdit* balance;        // Edit3
    QLineEdit* balanceAfter;   // Edit26
    QLineEdit* walkInName;     // Edit7
    QLineEdit* walkInPhone;    // Edit9
    QLabel* cameraLabel;       // Label7

    QGroupBox* memberSearch;   // GroupBox4
    QLineEdit* memberText;     // Edit8
    QGroupBox* memberResults;  // GroupBox5
    FooterGrid* memberGrid;    // DBGridEh5
    QGroupBox* walkInSearch;   // GroupBox19
    QLineEdit* walkInText;     // Edit19
    QGroupBox* walkInResults;  // GroupBox20
    FooterGrid* walkInGrid;    // DBGridEh1

    // Order row.
    QLabel* receiptNumber;        // Label8
    QLabel* serialNumber;         // Label4
    QLineEdit* total;             // Edit4
    QLineEdit* points;            // Edit30
    RadioGroup* payment;          // RzRadioGroup2
    RadioGroup* pickupKind;       // RadioGroup1
    QGroupBox* receivingGroup;    // GroupBox18
    QDateEdit* receivingDate;     // DateTimePicker2
    QDateEdit* pickupDate;        // DateTimePicker1
    QPushButton* previewOff;      // BitBtn14
    QPushButton* intervalButton;  // BitBtn6
    QPushButton* tagHelpButton;   // SpeedButton2
    QPushButton* saveButton;      // BitBtn1
    QPushButton* reprintButton;   // BitBtn5
    QPushButton* exitButton;      // BitBtn3

    // Entry row; the first seven edits are filled through the pickers.
    QLineEdit* service;               // Edit16
    QLineEdit* item;                  // Edit10
    QLineEdit* colour;                // Edit11
    QLineEdit* brand;                 // Edit15
    QLineEdit* remarks;               // Edit13
    QLineEdit* accessories;           // Edit21
    QLineEdit* tag;                   // Edit14
    QComboBox* salesperson;           // ComboBox3
    QLineEdit* price;                 // Edit12
    QComboBox* discount;              // ComboBox2
    QSpinBox* quantity;               // AdvSpinEdit1
    QPushButton* addButton;           // BitBtn2
    QPushButton* deleteButton;        // BitBtn4
    QList<QPushButton*> quickPrices;  // BitBtn15 … BitBtn24

    // Line grid and its title row.
    QLineEdit* quickCode;            // Edit25
    QPushButton* retakeButton;       // BitBtn8
    QPushButton* priceMethodButton;  // BitBtn7
    QAction* deleteLineAction;       // N1
    ReceivingGrid* grid;             // AdvStringGrid1

    // Camera column.
    CameraPreview* videoWindow;  // VideoWindow1
    ClickLabel* cameraHelp;      // Label10

  private:
    void buildCustomer(QWidget* form, QLayout* into);
    void buildSearches(QWidget* form, Context& context);
    QWidget* buildOrder(QWidget* form);
    QWidget* buildEntry(QWidget* form);
    QWidget* buildQuickPrices(QWidget* form);
    QWidget* buildCamera(QWidget* form);
    QWidget* buildGridArea(QWidget* form, ReceivingGridModel* gridModel);
};

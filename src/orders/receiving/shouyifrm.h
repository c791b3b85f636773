#pragma once

#include <QWidget>
#include <memory>

#include "orders/pickers/pickerdesk.h"
#include "orders/pickers/pickerkind.h"
#include "orders/pickers/pickerlauncher.h"
#include "orders/receiving/receivingdesk.h"

class Camera;
class EnterFocusChain;
class FooterGrid;
class FormCatalog;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class RadioGroup;
class ReceivingPhotos;
class Shutter;
class ReceivingGrid;
class ReceivingGridModel;

// The receiving desk (收件): one member or walk-in customer and the lines of the
// garments taken in, entered through the pickers, a quick code or a quick-price
// button. Long-lived: shown modeless, hidden on close, reset on every show. The work
// is ReceivingDesk's; this form shows its state and copies what is typed into it.
class Tshouyi : public QWidget, public PickerDesk {
    Q_OBJECT
  public:
    Tshouyi(Context& context, FormCatalog& catalog, QWidget* parent = nullptr);
    ~Tshouyi() override;

    ReceivingDesk& desk() { return desk_; }
    // The camera the desk previews and photographs with; the first video input of the
    // computer unless another is put in its place (a test camera).
    void setCamera(std::unique_ptr<Camera> camera);

    // PickerDesk: the pickers and their launchers write the entry edits directly.
    void setPickedField(Field field, const QString& value) override;
    QString pickedService() const override;
    void pickerFinished(PickerKind kind) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildCustomer(QLayout* into);
    QWidget* buildOrder();
    QWidget* buildEntry();
    QWidget* buildQuickPrices();
    QWidget* buildGridArea();
    void buildSearches();
    void connectEntryOrder();

    // Copies the edits into the desk before a call, and shows the desk after it.
    void pull();
    void push();
    void showLinesAndTotals();
    void focusOn(const QString& objectName);
    // Runs a desk call that returns where the focus goes.
    void run(const std::function<QString()>& call);

    void reset();
    void customerKindClicked(int index);
    void addLine();
    void deleteCurrentLine();
    // BitBtn1 "保存".
    void save();
    void quickCodeEntered();
    void quickPrice(int n);
    void leftPriceField(const QString& field);
    void cellSelected(int row, int column);
    void cellEdited(int row, int column, const QString& text);
    // A double click on an entry edit: the service edit runs the picker chain.
    void pickFor(QObject* field);

    void memberSearchChanged();
    void walkInSearchChanged();
    void pickSearchedMember();
    void pickSearchedWalkIn();

    void setPickupInterval();
    void setPriceMethod();
    void switchPreviewOff();
    void showTagHelp();
    void placeReceivingDate(bool previewShown);

    // The live picture (VideoWindow1), the camera help (Label10), the retake and the
    // camera label following the settings.
    QWidget* buildCamera();
    void startCamera();
    void retakePhoto();
    void showCameraHelp();

    Context& context_;
    FormCatalog& catalog_;
    ReceivingDesk desk_;
    PickerLauncher pickers_;
    EnterFocusChain* enter_;

    RadioGroup* customerKind_;  // RzRadioGroup1
    QGroupBox* memberGroup_;    // GroupBox1
    QGroupBox* walkInGroup_;    // GroupBox2
    QLineEdit* card_;           // Edit1
    QLineEdit* memberName_;     // Edit2
    QLineEdit* memberPhone_;    // Edit6
    QLineEdit* address_;        // Edit17
    QLineEdit* memberType_;     // Edit18
    QLineEdit* balance_;        // Edit3
    QLineEdit* balanceAfter_;   // Edit26
    QLineEdit* walkInName_;     // Edit7
    QLineEdit* walkInPhone_;    // Edit9
    QLabel* cameraLabel_;       // Label7

    QLabel* receiptNumber_;      // Label8
    QLabel* serialNumber_;       // Label4
    QLineEdit* total_;           // Edit4
    QLineEdit* points_;          // Edit30
    RadioGroup* payment_;        // RzRadioGroup2
    RadioGroup* pickupKind_;     // RadioGroup1
    QGroupBox* receivingGroup_;  // GroupBox18
    QDateEdit* receivingDate_;   // DateTimePicker2
    QDateEdit* pickupDate_;      // DateTimePicker1
    QPushButton* previewOff_;    // BitBtn14

    QLineEdit* service_;               // Edit16
    QLineEdit* item_;                  // Edit10
    QLineEdit* colour_;                // Edit11
    QLineEdit* brand_;                 // Edit15
    QLineEdit* remarks_;               // Edit13
    QLineEdit* accessories_;           // Edit21
    QLineEdit* tag_;                   // Edit14
    QComboBox* salesperson_;           // ComboBox3
    QLineEdit* price_;                 // Edit12
    QComboBox* discount_;              // ComboBox2
    QSpinBox* quantity_;               // AdvSpinEdit1
    QPushButton* addButton_;           // BitBtn2
    QLineEdit* quickCode_;             // Edit25
    QList<QPushButton*> quickPrices_;  // BitBtn15 … BitBtn24

    ReceivingGridModel* gridModel_;
    ReceivingGrid* grid_;  // AdvStringGrid1

    QGroupBox* memberSearch_;   // GroupBox4
    QLineEdit* memberText_;     // Edit8
    QGroupBox* memberResults_;  // GroupBox5
    FooterGrid* memberGrid_;    // DBGridEh5
    QGroupBox* walkInSearch_;   // GroupBox19
    QLineEdit* walkInText_;     // Edit19
    QGroupBox* walkInResults_;  // GroupBox20
    FooterGrid* walkInGrid_;    // DBGridEh1

    QWidget* videoWindow_;  // VideoWindow1
    Shutter* shutter_;      // sound/camera.wav
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<ReceivingPhotos> photos_;
};

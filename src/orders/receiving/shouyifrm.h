#pragma once

#include <QWidget>
#include <memory>

#include "orders/pickers/pickerdesk.h"
#include "orders/pickers/pickerkind.h"
#include "orders/pickers/pickerlauncher.h"
#include "orders/receiving/receivingdesk.h"
#include "orders/receiving/shouyilayout.h"

class Camera;
class EnterFocusChain;
class FormCatalog;
class ReceivingGridModel;
class ReceivingPhotos;
class Shutter;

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
    void connectControls();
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

    // The live picture (VideoWindow1), the shutter, the photos of the added lines and
    // the camera label following the settings.
    void setUpCamera();
    void startCamera();
    void retakePhoto();
    void showCameraHelp();

    Context& context_;
    FormCatalog& catalog_;
    ReceivingDesk desk_;
    PickerLauncher pickers_;
    EnterFocusChain* enter_;

    ShouyiUi ui_;
    ReceivingGridModel* gridModel_;
    Shutter* shutter_;  // sound/camera.wav
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<ReceivingPhotos> photos_;
};

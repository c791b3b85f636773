#pragma once

#include <QDialog>
#include <QHash>

#include "shell/settings/ticketsettings.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct Context;
struct TicketTemplate;

// The ticket-printing settings dialog: paper width, margin, copies, preview, shop
// name, scrolling text, background picture, camera switch, hints and the items of
// the receipt and delivery note; prints the test ticket in the chosen width.
class Tdayinshezhi : public QDialog {
    Q_OBJECT
  public:
    explicit Tdayinshezhi(Context& context, QWidget* owner = nullptr);

    // The ticket the test prints with the choices on screen, saved or not.
    TicketTemplate chosenTemplate() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildLayout();
    QGroupBox* radioGroup(const QString& objectName, const QString& title, const QStringList& items,
                          QButtonGroup*& group, int columns);
    void FormShow();
    void BitBtn1Click();
    void BitBtn3Click();
    void Button1Click();
    void BitBtn5Click();
    TicketSettings current() const;
    void focusCheckedWidth();

    Context& context_;
    QLineEdit* Edit1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QPushButton* Button1 = nullptr;
    QButtonGroup* widthGroup_ = nullptr;
    QButtonGroup* marginGroup_ = nullptr;
    QButtonGroup* previewGroup_ = nullptr;
    QButtonGroup* cameraGroup_ = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QHash<QString, QCheckBox*> itemBoxes_;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn5 = nullptr;
};

#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class FooterGrid;
class GridExporter;
class QComboBox;
class QLineEdit;
class QPushButton;
class MemberSmsDialogs;
class MemberSmsMenu;
class Txiugaihuiyuan;
struct Context;

// The member file: every member with a quick filter, the edit, delete and export
// commands and the way to the card issue; an MDI child placed at the top-left
// corner of the main window.
class Txinhuiyuan : public QWidget {
    Q_OBJECT
  public:
    static QString menuCaption() { return QStringLiteral("会员档案管理"); }
    // The caption the card issue's "显示全部会员" opens it under.
    static QString cardIssueCaption() { return QStringLiteral("会员卡档案管理"); }

    // `editDialog` hands over the run's long-lived member edit dialog; `smsDialogs`
    // the message dialogs the "发送短信" menu opens (none: the button has no menu).
    Txinhuiyuan(Context& context, const QString& caption,
                std::function<Txiugaihuiyuan*()> editDialog,
                std::unique_ptr<MemberSmsDialogs> smsDialogs = nullptr, QWidget* parent = nullptr);
    ~Txinhuiyuan() override;

    FooterGrid* grid() const { return grid_; }
    // The "发送短信" menu button and its menu, shared with the grid's pop-up.
    QPushButton* smsButton() const { return smsButton_; }
    MemberSmsMenu* smsMenu() const { return smsMenu_; }

    void reload();
    void filter();
    void edit();
    void remove();
    void exportGrid();
    void newMember();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void loadAll();

    Context& context_;
    std::function<Txiugaihuiyuan*()> editDialog_;
    QPointer<Txiugaihuiyuan> ownEditDialog_;
    FooterGrid* grid_ = nullptr;
    QComboBox* field_ = nullptr;
    QLineEdit* text_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* smsButton_ = nullptr;
    MemberSmsMenu* smsMenu_ = nullptr;
    std::unique_ptr<GridExporter> exporter_;
    bool placed_ = false;
};

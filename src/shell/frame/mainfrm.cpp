#include "shell/frame/mainfrm.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/listwait.h"
#include "platform/ui/guard.h"
#include "platform/ui/marqueelabel.h"
#include "platform/ui/mdichildren.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/mainappearance.h"
#include "shell/frame/mainrights.h"

namespace {

const QString kDefaultCentreCaption = QStringLiteral("禾悦洗衣(皮具美容)店管理系统");

// Icons for the tool buttons from the style, so that the bar reads at a glance.
QStyle::StandardPixmap toolIcon(const QString& component) {
    static const QHash<QString, QStyle::StandardPixmap> icons = {
        {"RzToolButton4", QStyle::SP_ArrowDown},
        {"RzToolButton7", QStyle::SP_BrowserReload},
        {"RzToolButton5", QStyle::SP_ArrowUp},
        {"RzToolButton6", QStyle::SP_DirHomeIcon},
        {"RzToolButton10", QStyle::SP_DriveCDIcon},
        {"RzToolButton8", QStyle::SP_FileDialogDetailedView},
        {"RzToolButton2", QStyle::SP_MediaPause},
        {"RzToolButton3", QStyle::SP_DialogCloseButton},
        {"RzToolButton1", QStyle::SP_FileDialogListView},
    };
    return icons.value(component, QStyle::SP_FileIcon);
}

QFrame* groove(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

TMAIN::TMAIN(Context& context, FormCatalog& catalog, QWidget* parent)
    : QMainWindow(parent),
      context_(context),
      catalog_(catalog),
      dispatch_(context, catalog, *this) {
    setObjectName(QStringLiteral("MAIN"));
    buildClientArea();
    buildMenus();
    buildToolBar();
    buildStatusBar();
    startTimers();
    // Until an operator has logged in, nothing the rights govern can be used.
    for (const MainRights::ItemRight& right : MainRights::table())
        setComponentEnabled(right.component, false);
    applyAppearance();
    resize(1024, 700);
}

void TMAIN::buildClientArea() {
    auto* client = new QWidget(this);
    auto* layout = new QGridLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);

    image_ = new QLabel(client);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setScaledContents(true);
    image_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(image_, 0, 0);

    centreLabel_ = new QLabel(client);
    centreLabel_->setObjectName(QStringLiteral("Label1"));
    QFont font;
    font.setFamilies({QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN"),
                      QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSize(36);
    font.setBold(true);
    centreLabel_->setFont(font);
    centreLabel_->setAlignment(Qt::AlignCenter);

    // The MDI area lies over the picture and the label and lets them show through.
    mdiArea_ = new QMdiArea(client);
    mdiArea_->setBackground(Qt::NoBrush);
    mdiArea_->setFrameShape(QFrame::NoFrame);
    mdiArea_->viewport()->setAutoFillBackground(false);
    // A child larger than the area (a fixed-size window on a small screen) scrolls
    // into view.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(mdiArea_, 0, 0);
    mdiArea_->raise();
    setCentralWidget(client);
    // A widget of the work area with a window of its own (an embedded window) gives the
    // picture and the caption windows too, stacked as they are made: they go back under
    // the work area, where they take no clicks.
    image_->installEventFilter(this);
    centreLabel_->installEventFilter(this);
}

bool TMAIN::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WinIdChange && (watched == image_ || watched == centreLabel_))
        keepUnderTheWorkArea();
    return QMainWindow::eventFilter(watched, event);
}

void TMAIN::keepUnderTheWorkArea() {
    // Lowered one after the other, the caption ends up over the picture and both under
    // the MDI area, in the window system's stacking as in the widgets' own.
    centreLabel_->lower();
    image_->lower();
}

void TMAIN::buildMenus() {
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    auto* popup = new QMenu(this);
    popup->setObjectName(MainMenuTable::kPopup);
    menus_.insert(MainMenuTable::kPopup, popup);
    for (const MainMenuTable::Entry& entry : MainMenuTable::entries())
        if (entry.parent != MainMenuTable::kToolBar) addEntry(entry);
}

void TMAIN::addEntry(const MainMenuTable::Entry& entry) {
    using MainMenuTable::Opens;
    if (entry.opens == Opens::Separator) {
        menus_.value(entry.parent)->addSeparator();
        return;
    }
    if (entry.opens == Opens::Menu) {
        // The menu bar never draws a short-cut, so a top menu's key stands in its title.
        const QString title = entry.shortcut.isEmpty() ? entry.caption
                                                       : entry.caption + QLatin1Char('(') +
                                                             entry.shortcut + QLatin1Char(')');
        QMenu* menu = entry.parent == MainMenuTable::kMenuBar
                          ? menuBar()->addMenu(title)
                          : menus_.value(entry.parent)->addMenu(title);
        menus_.insert(entry.component, menu);
        QAction* action = menu->menuAction();
        action->setObjectName(entry.component);
        if (!entry.shortcut.isEmpty()) {
            // The short-cut key drops its menu down.
            action->setShortcut(QKeySequence(entry.shortcut));
            connect(action, &QAction::triggered, this,
                    [this, action] { menuBar()->setActiveAction(action); });
        }
        return;
    }
    auto* action = new QAction(entry.caption, this);
    action->setObjectName(entry.component);
    menus_.value(entry.parent)->addAction(action);
    connect(action, &QAction::triggered, this,
            guardedSlot(context_.prompt, [this, &entry] { dispatch_.run(entry); }));
}

void TMAIN::buildToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(MainMenuTable::kToolBar);
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setAutoFillBackground(true);
    QPalette white = toolBar_->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Button, Qt::white);
    toolBar_->setPalette(white);
    toolBar_->setMinimumHeight(80);
    addToolBar(Qt::TopToolBarArea, toolBar_);

    toolRows_ = new QWidget(toolBar_);
    // The window may become narrower than the buttons; they are then cut off.
    toolRows_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* rows = new QVBoxLayout(toolRows_);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    for (const MainMenuTable::Entry& entry : MainMenuTable::entries()) {
        if (entry.parent != MainMenuTable::kToolBar) continue;
        if (entry.opens == MainMenuTable::Opens::Separator) {
            row->addStretch();
            row = new QHBoxLayout;
            rows->addLayout(row);
            continue;
        }
        if (row->count() > 0) row->addWidget(groove(toolRows_));
        auto* button = new QToolButton(toolRows_);
        button->setObjectName(entry.component);
        button->setText(entry.caption);
        button->setToolTip(entry.hint);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIcon(style()->standardIcon(toolIcon(entry.component)));
        button->setIconSize(QSize(24, 24));
        row->addWidget(button);
        if (entry.opens == MainMenuTable::Opens::DropDown) {
            button->setMenu(menus_.value(entry.target));
            button->setPopupMode(QToolButton::InstantPopup);
            continue;
        }
        // 退出 asks its question at once, also while a list waits for a read.
        if (entry.opens == MainMenuTable::Opens::CloseWindow)
            button->setProperty(ListWait::kClosingButton, true);
        connect(button, &QToolButton::clicked, this,
                guardedSlot(context_.prompt, [this, &entry] { dispatch_.run(entry); }));
    }
    row->addStretch();
    toolBar_->addWidget(toolRows_);
}

void TMAIN::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("RzStatusBar1"));
    operatorPane_ = new QLabel(bar);
    operatorPane_->setObjectName(QStringLiteral("RzStatusPane1"));
    operatorPane_->setMinimumWidth(200);
    bar->addWidget(operatorPane_);
    marquee_ = new MarqueeLabel(bar);
    marquee_->setObjectName(QStringLiteral("RzMarqueeStatus1"));
    bar->addWidget(marquee_, 1);
    clockPane_ = new QLabel(bar);
    clockPane_->setObjectName(QStringLiteral("RzClockStatus1"));
    bar->addPermanentWidget(clockPane_);
    auto* clockTimer = new QTimer(this);
    connect(clockTimer, &QTimer::timeout, this, &TMAIN::showClock);
    clockTimer->start(1000);
    showClock();
}

void TMAIN::startTimers() {
    loginTimer_ = new QTimer(this);
    loginTimer_->setObjectName(QStringLiteral("Timer1"));
    loginTimer_->setInterval(1);
    loginTimer_->setSingleShot(true);
    connect(loginTimer_, &QTimer::timeout, this, &TMAIN::logIn);
    reminderTimer_ = new QTimer(this);
    reminderTimer_->setObjectName(QStringLiteral("Timer3"));
    reminderTimer_->setInterval(1000);
    reminderTimer_->setSingleShot(true);
    connect(reminderTimer_, &QTimer::timeout, this, &TMAIN::remindFirstRun);
}

void TMAIN::showClock() {
    clockPane_->setText(context_.clock.now().toString(QStringLiteral("yyyy年M月d日 H:mm:ss")));
}

bool TMAIN::ActivateChildByCaption(const QString& caption) {
    return MdiChildren::activateByCaption(*mdiArea_, caption);
}

void TMAIN::openChild(QWidget* form, const QString& caption) {
    MdiChildren::open(*mdiArea_, form, caption);
}

void TMAIN::pressItem(const QString& component) {
    // A disabled action ignores trigger() and a disabled button ignores click(), so
    // pressing an item keeps the operator's rights.
    if (auto* action = findChild<QAction*>(component)) {
        action->trigger();
        return;
    }
    if (auto* button = findChild<QToolButton*>(component)) {
        if (!button->isEnabled()) return;
        if (button->menu())
            button->showMenu();
        else
            button->click();
    }
}

void TMAIN::setComponentEnabled(const QString& component, bool enabled) {
    if (auto* action = findChild<QAction*>(component)) action->setEnabled(enabled);
    if (auto* button = findChild<QToolButton*>(component)) button->setEnabled(enabled);
}

void TMAIN::applyRights(const Session& session) {
    for (const MainRights::ItemRight& right : MainRights::table())
        setComponentEnabled(right.component, session.hasRight(right.column));
}

void TMAIN::applyAppearance() {
    // At start-up every setting shows as read. A settings dialog's save shows its texts
    // trimmed, and the centre label's visibility follows its colour: a colour that is
    // not a number leaves the label as it was, shown or hidden.
    const bool startUp = !appearanceShown_;
    appearanceShown_ = true;
    const MainAppearance look = MainAppearance::read(context_.settings, context_.paths, !startUp);
    setWindowTitle(look.windowCaption());
    centreLabel_->setText(look.centreCaption());
    if (startUp) centreLabel_->setVisible(look.showCentreText);
    if (auto* factoryItem = findChild<QAction*>(QStringLiteral("N74")))
        factoryItem->setVisible(look.factoryEnabled);
    if (auto* factoryButton = findChild<QToolButton*>(QStringLiteral("RzToolButton7")))
        factoryButton->setVisible(look.factoryEnabled);

    // A picture that does not load leaves the plain background.
    image_->hide();
    const QPixmap picture(look.background);
    if (!picture.isNull()) {
        image_->setPixmap(picture);
        image_->show();
    }

    if (look.toolTextColor) {
        QPalette palette = toolRows_->palette();
        palette.setColor(QPalette::ButtonText, *look.toolTextColor);
        palette.setColor(QPalette::WindowText, *look.toolTextColor);
        toolRows_->setPalette(palette);
    }
    if (look.centreTextColor) {
        QPalette palette = centreLabel_->palette();
        palette.setColor(QPalette::WindowText, *look.centreTextColor);
        centreLabel_->setPalette(palette);
        centreLabel_->setVisible(look.showCentreText);
    }
    marquee_->setText(look.slogan);
    centreLabel_->adjustSize();
    centreLabel();
}

void TMAIN::terminate() {
    terminating_ = true;
    close();
    QCoreApplication::exit(0);
}

void TMAIN::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    reminderTimer_->stop();
    loginTimer_->start();
}

void TMAIN::logIn() {
    loginTimer_->stop();
    guarded(context_.prompt, [this] {
        // Until the login form exists the rights stay as they are.
        auto* login = catalog_.instance<QDialog>(QStringLiteral("loginform"));
        if (!login) return;
        if (login->exec() != QDialog::Accepted) {
            terminate();
            return;
        }
        applyRights(context_.session);
        operatorPane_->setText(QStringLiteral("当前操作人员为:") + context_.session.operatorCode());
    });
    if (!terminating_) reminderTimer_->start();
}

void TMAIN::remindFirstRun() {
    reminderTimer_->stop();
    if (centreLabel_->text() != kDefaultCentreCaption) return;
    context_.prompt.message(
        QStringLiteral("提示"),
        QStringLiteral(
            "请设置您的店铺名称、选择自己喜欢的背景图片、设置滚动字幕和设置小票打印功能以及拍照功能！"),
        Prompt::Icon::Information);
    pressItem(QStringLiteral("N7"));
}

void TMAIN::closeEvent(QCloseEvent* event) {
    if (terminating_) {
        event->accept();
        return;
    }
    if (!context_.prompt.okCancel(QStringLiteral("系统提示"),
                                  QStringLiteral("确实要退出本系统吗？"), Prompt::Icon::Question)) {
        event->ignore();
        return;
    }
    event->accept();
    // The operator has left: the window goes at once while the day's backup is written
    // (with its own progress window). It is hidden rather than closed, because the
    // reminder after the backup may still press its "数据备份".
    hide();
    guarded(context_.prompt,
            [this] { catalog_.run(QStringLiteral("closeBackup"), context_, this); });
    QCoreApplication::quit();
}

void TMAIN::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    centreLabel();
}

void TMAIN::centreLabel() {
    // Both divisions truncate toward zero, so a window narrower than the label gives a
    // negative left and the label stays centred over it.
    centreLabel_->move((width() - centreLabel_->width()) / 2,
                       (height() - 2 * centreLabel_->height()) / 2);
}

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include "desktopfixture.h"
#include "platform/ui/footergrid.h"
#include "shell/frame/mainfrm.h"

// What the windows show on the shop's screen: every column and sum of a list in view
// and whole, and the receiving desk's camera picture as the desk shows it.
namespace {

class WindowContentsOnTheDesktop : public DesktopTest {
  protected:
    // What the screen holds where `widget` lies, `at` its top left corner on the screen.
    static QImage onScreen(QWidget* widget, QPoint at) {
        return widget->screen()
            ->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
            .toImage();
    }

    // The pixels of `image` lighter than the black of a picture without a camera.
    static int lightPixels(const QImage& image) {
        int light = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) > 40) ++light;
        return light;
    }
};

// A member file of long values and large sums: at the screen's size, with the main
// window maximised, every column lies inside the grid's view, each card, number, date
// and sum is whole, and so are the footer's count and sums under their columns.
TEST_F(WindowContentsOnTheDesktop, TheMemberFileShowsEveryColumnAndItsSumsWhole) {
    write(QStringLiteral("DELETE FROM \"会员信息\""));
    for (int n = 1; n <= 3; ++n)
        write(QStringLiteral(
                  "INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"身份证号\", "
                  "\"联系电话\", \"地址\", \"会员类型\", \"折扣\", \"起用日期\", \"卡内金额\", "
                  "\"积分\", \"介绍人\") VALUES (?, '欧阳娜娜', '110101199001011234', "
                  "'13800001111', '阳光市光明区幸福路幸福小区十八号楼三单元二十一层', "
                  "'金卡会员', 8.5, '2026-12-01', ?, ?, '司马相如')"),
              {QStringLiteral("880000000%1").arg(n), 4148.55 + n, 33333.33 + n});
    main().findChild<QAction*>(QStringLiteral("N14"))->trigger();
    QMdiSubWindow* child = main().mdiArea()->activeSubWindow();
    ASSERT_NE(child, nullptr);
    auto* members = child->widget()->findChild<FooterGrid*>(QStringLiteral("DBGridEh1"));
    ASSERT_NE(members, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([members] { return members->rowCount() == 3; }));
    ASSERT_TRUE(QTest::qWaitFor([members] { return !members->footerText(8).isEmpty(); }));

    // The area places the frame as it lays its children out, when the events come round.
    const QRect area = main().mdiArea()->viewport()->rect();
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(child->geometry()); }))
        << child->width() << "×" << child->height() << " in " << area.width() << "×"
        << area.height();
    QTableView* view = members->view();
    QHeaderView* header = view->horizontalHeader();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "the grid scrolls sideways";
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical)) continue;
        const QString title = view->model()->headerData(logical, Qt::Horizontal).toString();
        SCOPED_TRACE(title.toStdString());
        const int left = header->sectionViewportPosition(logical);
        EXPECT_GE(left, 0);
        EXPECT_LE(left + header->sectionSize(logical), view->viewport()->width());
        if (title == QStringLiteral("会员姓名") || title == QStringLiteral("地址") ||
            title == QStringLiteral("介绍人"))
            continue;  // free text gives way
        EXPECT_GE(header->sectionSize(logical),
                  static_cast<QAbstractItemView*>(view)->sizeHintForColumn(logical));
    }
    EXPECT_EQ(members->footerText(1), QStringLiteral("3"));
    EXPECT_EQ(members->footerText(8), QStringLiteral("12451.65"));
    EXPECT_EQ(members->footerText(9), QStringLiteral("100005.99"));
    const QRect viewport(QPoint(0, 0), main().mdiArea()->viewport()->size());
    for (int column : {0, 1, 7, 8, 9}) {
        QLabel* label = members->footerLabel(column);
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_TRUE(label->isVisible());
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        const QRect shown(label->mapTo(main().mdiArea()->viewport(), QPoint(0, 0)), label->size());
        EXPECT_TRUE(viewport.contains(shown));
    }
}

// The camera picture of a desk without a camera is black at every show of the desk:
// at the first, and after 退出 (or the close box) and 收件 again.
TEST_F(WindowContentsOnTheDesktop, TheCameraPictureIsBlackAtEveryShowOfTheDesk) {
    for (int show = 1; show <= 3; ++show) {
        SCOPED_TRACE(show);
        main().findChild<QAction*>(QStringLiteral("N17"))->trigger();
        QWidget* desk = form(QStringLiteral("shouyi"));
        ASSERT_NE(desk, nullptr);
        ASSERT_TRUE(inFront(desk));
        QWidget* picture = desk->findChild<QWidget*>(QStringLiteral("VideoWindow1"));
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(picture->isVisible());
        QPoint at;
        ASSERT_TRUE(placed(picture, QPoint(0, 0), &at));
        // The screen holds the picture once the desk has drawn it there.
        QImage shown;
        (void)QTest::qWaitFor([&] {
            shown = onScreen(picture, at);
            return !shown.isNull() && lightPixels(shown) == 0;
        });
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(lightPixels(shown), 0) << "of " << shown.width() * shown.height() << " pixels";
        // 退出, or the window manager's close box, which asks the window to close.
        if (show == 2)
            desk->windowHandle()->close();
        else
            click(desk->findChild<QPushButton*>(QStringLiteral("BitBtn3")));
        ASSERT_TRUE(QTest::qWaitFor([desk] { return !desk->isVisible(); }));
        ASSERT_TRUE(inFront(&main()));
    }
}

}  // namespace

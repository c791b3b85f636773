/*
 * Checks the about dialog built through the shell form catalogue under its registered class name.
 * It must show the fixed title, name and version labels, and a left click on the bare dialog or on
 * either label's spot must close it as accepted.
 */
#include "shell/frame/guanyufrm.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "shell/common/formcatalog.h"
#include "shell/frame/registershellforms.h"
#include "support/tempshop.h"

TEST(Guanyu, ShowsNameAndVersionAndClosesOnAnyClick) {
    TempShop shop;
    FormCatalog catalog;
    registerShellForms(catalog);
    for (const char* clicked : {"", "Label1", "Label2"}) {
        std::unique_ptr<QWidget> form(catalog.create("Tguanyu", *shop.context, nullptr));
        auto* about = qobject_cast<Tguanyu*>(form.get());
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), QStringLiteral("关于本系统"));
        EXPECT_EQ(about->findChild<QLabel*>("Label1")->text(),
                  QStringLiteral("洗衣店(皮具美容店)管理系统"));
        EXPECT_EQ(about->findChild<QLabel*>("Label2")->text(), QStringLiteral("程序版本：10.0"));
        about->show();
        QWidget* target = about;
        // An empty entry clicks the bare dialog at (4, 4). Otherwise the label's geometry centre,
        // in its parent's coordinates, is used, but the event is still sent to the dialog itself.
        if (*clicked) target = about->findChild<QLabel*>(clicked);
        QTest::mouseClick(about, Qt::LeftButton, {},
                          target == about ? QPoint(4, 4) : target->geometry().center());
        EXPECT_FALSE(about->isVisible()) << clicked;
        EXPECT_EQ(about->result(), QDialog::Accepted);
    }
}

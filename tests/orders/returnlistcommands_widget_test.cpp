/*
 * Registers the tag picker in a FormCatalog the way the main window does, then calls
 * ReturnListCommands::chooseTag for row 1 of the cancellation shop. ModalScript drives the picker
 * dialog by its instance name. choose() unwraps the returned TagChange::Result with savedTag: it
 * gives the saved tag, or nullopt when nothing was saved. The picker is long-lived, so TearDown
 * deletes its instance by name.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "cancellationfixture.h"
#include "orders/cancellation/returnlistcommands.h"
#include "orders/pickers/pickerconfig.h"
#include "orders/pickers/receivingpicker.h"
#include "shell/common/formcatalog.h"
#include "support/modalscript.h"

namespace {

// The tag picker as the main window creates it, over the cancellation shop.
class TagPickerCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        const PickerConfig& config = PickerConfig::of(PickerKind::Tag);
        catalog.addLongLived(config.startupOrder, config.instanceName,
                             [this](Context& context, QWidget*) {
                                 return new ReceivingPicker(context, PickerKind::Tag, catalog,
                                                            [] { return nullptr; });
                             });
        catalog.createLongLived(*f.shop.context, nullptr);
    }
    void TearDown() override { delete catalog.instance(QStringLiteral("xuanxiepai")); }

    std::optional<QString> choose() {
        return savedTag(ReturnListCommands::chooseTag(
            *f.shop.context, catalog, TagChange::Row{QStringLiteral("1"), QStringLiteral("A01")}));
    }

    CancellationShop f;
    FormCatalog catalog;
};

TEST_F(TagPickerCommand, APickFromTheFreeTagsMovesTheItem) {
    ModalScript script;
    script.then(QStringLiteral("xuanxiepai"), [](QDialog& d) {
        auto& list = *d.findChild<QListWidget*>(QStringLiteral("ListView1"));
        // The picker lists only free tags; the cancellation shop has two, and the click on item(1)
        // chooses the second one.
        ASSERT_EQ(list.count(), 2);  // F01 and F02
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(1)).center());
    });
    EXPECT_EQ(choose(), QStringLiteral("F02"));
    EXPECT_EQ(f.shop.prompt.texts(), QStringList{QStringLiteral("牌号选择或修改成功！")});
    EXPECT_EQ(f.shop.db()
                  .scalar(QStringLiteral("SELECT \"衣架\" FROM \"收衣明细\" WHERE \"id\" = 1"))
                  .toString(),
              QStringLiteral("F02"));
}

TEST_F(TagPickerCommand, ClosingThePickerChangesNothing) {
    const QStringList before = f.dump();
    ModalScript script;
    // Rejecting the picker must neither prompt nor write, as the unchanged dump confirms.
    script.then(QStringLiteral("xuanxiepai"), [](QDialog& d) { d.reject(); });
    EXPECT_EQ(choose(), std::nullopt);
    EXPECT_TRUE(f.shop.prompt.shown.isEmpty());
    EXPECT_EQ(f.dump(), before);
}

}  // namespace

/*
 * Tests AttributeCatalogue on four attribute lists, running the same cases on each with the
 * catalogue tables emptied first. Adding must refuse empty and duplicate names and announce the
 * change. Deleting one row needs a confirmation, and deleting all also needs the administrator. A
 * second test uses a prompt that records the transaction state and drives ItemCatalogue and
 * AttributeCatalogue through add, modify and delete-all, checking that no message is shown while a
 * transaction is open.
 */
#include "shell/catalogues/attributecatalogue.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/db/sqlidentifier.h"
#include "shell/catalogues/itemcatalogue.h"
#include "support/tempshop.h"

namespace {

// name becomes the test-name suffix through the instantiation lambda, and list points at one of
// the AttributeList accessors' objects.
struct ListCase {
    const char* name;
    const AttributeList* list;
};

// Lets gtest print a failing case by its name instead of the struct's raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class AttributeCatalogueTest : public ::testing::TestWithParam<ListCase> {
  protected:
    // Every case starts with empty catalogue tables, so the row counts below start from zero.
    AttributeCatalogueTest() { shop.emptyTables(TempShop::catalogueTables()); }
    TempShop shop;
    const AttributeList& list() const { return *GetParam().list; }
    int rows() { return shop.count(list().table); }
};

TEST_P(AttributeCatalogueTest, AddRefusesEmptyAndDuplicateNames) {
    AttributeCatalogue catalogue(*shop.context, list());
    const auto empty = catalogue.checkNew("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text, list().emptyName);

    // A name with an apostrophe, double quotes and non-ASCII text is accepted (no problem
    // returned), then added and found again as a duplicate, so quoting must hold through both
    // insert and lookup.
    EXPECT_FALSE(catalogue.checkNew("It's \"红\""));
    QSignalSpy changed(&shop.events, &ShopEvents::catalogueChanged);
    catalogue.add("It's \"红\"", "ITS");
    // One add emits exactly one catalogueChanged, carrying the list's table name.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toString(), list().table);
    EXPECT_EQ(shop.prompt.texts(), QStringList{list().saved});
    EXPECT_EQ(shop.prompt.shown.last().icon, Prompt::Icon::Information);
    EXPECT_EQ(rows(), 1);

    const auto duplicate = catalogue.checkNew("It's \"红\"");
    ASSERT_TRUE(duplicate);
    EXPECT_EQ(duplicate->text, list().duplicate);
    EXPECT_TRUE(duplicate->clearFocused);
}

TEST_P(AttributeCatalogueTest, DeleteOneAsksEveryoneDeleteAllOnlyTheAdministrator) {
    AttributeCatalogue catalogue(*shop.context, list());
    catalogue.add("甲", "J");
    catalogue.add("乙", "Y");
    shop.prompt.clear();
    // The smallest id is the first row added, which deleteOne removes below.
    const qint64 first =
        shop.db()
            .scalar(QStringLiteral("SELECT MIN(id) FROM %1").arg(quoteIdentifier(list().table)))
            .toLongLong();

    shop.session.logIn("0002", "");
    // With nothing selected, deleteOne reports not done and shows no prompt at all.
    EXPECT_FALSE(catalogue.deleteOne(std::nullopt).done());
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
    // The next confirmation is answered OK, so the delete goes through and leaves one row.
    shop.prompt.answerOk();
    EXPECT_TRUE(catalogue.deleteOne(first).done());
    EXPECT_EQ(shop.prompt.shown.last().caption, QString("删除询问"));
    EXPECT_EQ(shop.prompt.shown.last().text, list().deleteOneQuestion);
    EXPECT_EQ(rows(), 1);

    // A non-administrator is refused with a message before any confirmation, and the row stays.
    EXPECT_FALSE(catalogue.deleteAll().done());
    EXPECT_EQ(shop.prompt.shown.last().text,
              QString("只有系统管理员有此权限！请用系统管理员身份登陆后进行此操作！"));
    EXPECT_EQ(rows(), 1);

    shop.session.logIn(Session::kAdministratorCode, "");
    // The administrator who cancels the confirmation also keeps the row.
    shop.prompt.answerCancel();
    EXPECT_FALSE(catalogue.deleteAll().done());
    EXPECT_EQ(rows(), 1);
    shop.prompt.answerOk();
    EXPECT_TRUE(catalogue.deleteAll().done());
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(shop.prompt.shown.last().text, list().deleteAllDone);
}

INSTANTIATE_TEST_SUITE_P(Lists, AttributeCatalogueTest,
                         ::testing::Values(ListCase{"colours", &AttributeList::colours()},
                                           ListCase{"defects", &AttributeList::defects()},
                                           ListCase{"brands", &AttributeList::brands()},
                                           ListCase{"accessories", &AttributeList::accessories()}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace

namespace {

// Records whether a transaction was open when each message was shown; says OK to all.
class CommitOrderPrompt final : public Prompt {
  public:
    // db_ is a reference, so the connection must outlive the prompt.
    explicit CommitOrderPrompt(Connection& db) : db_(db) {}
    QList<bool> insideTransaction;
    // Only messages are recorded; okCancel and yesNo always confirm, and input returns its prefill
    // unchanged.
    void message(const QString&, const QString&, Icon) override {
        insideTransaction << db_.inTransaction();
    }
    bool okCancel(const QString&, const QString&, Icon) override { return true; }
    bool yesNo(const QString&, const QString&, Icon) override { return true; }
    QString input(const QString&, const QString&, const QString& prefill) override {
        return prefill;
    }
    std::optional<QString> saveFileName(FileDialog&) override { return std::nullopt; }
    std::optional<QString> openFileName(FileDialog&) override { return std::nullopt; }

  private:
    Connection& db_;
};

TEST(CatalogueCommitOrder, SuccessTextsComeAfterTheCommit) {
    TempShop shop;
    CommitOrderPrompt prompt(shop.db());
    // The context takes this prompt in place of the shop's own, so every message of the calls
    // below is recorded.
    Context context{shop.db(),  prompt,       shop.clock,  *shop.settings, shop.desktop,
                    shop.paths, shop.session, shop.events, shop.dialogs};

    ItemCatalogue items(context);
    // A quick code the shop does not hold yet: the add checks it.
    items.addNew({"干洗", "GX", "西服", "XF", "901", "25", true});
    const qint64 id =
        shop.db().scalar("SELECT id FROM \"服装类型\" WHERE \"编号\" = '901'").toLongLong();
    // modify gets the new values and the stored row, found by the id read above.
    items.modify({"水洗", "SX", "西服", "XF", "901", "26", true}, {id, "西服", "干洗", "901"});
    items.deleteAll();
    AttributeCatalogue colours(context, AttributeList::colours());
    colours.add("红", "H");
    colours.deleteAll();

    // Five messages are expected, each recorded false: a message shown before its commit would
    // record true, and a missing one would shorten the list.
    EXPECT_EQ(prompt.insideTransaction, (QList<bool>{false, false, false, false, false}));
}

}  // namespace

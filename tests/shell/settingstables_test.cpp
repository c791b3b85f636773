/*
 * Checks that the settings key tables and every reader of them agree on each flag. kFlags is a
 * hand-kept rule list: what each flag reads as when its key is missing and when it holds any other
 * text. writeFlags writes an ini in which every flag holds one value, or has no key at all.
 * readByEveryReader collects each flag as each loader sees it, and expected applies the kFlags
 * rule to compare. Further tests check the defaults of keys that aren't flags, that key names are
 * unique across the six tables, and that a hand edit survives a later save of other keys.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <optional>
#include <vector>

#include "shell/common/printsettings.h"
#include "shell/frame/mainappearance.h"
#include "shell/settings/appearancesettings.h"
#include "shell/settings/cardrules.h"
#include "shell/settings/popupsettings.h"
#include "shell/settings/quickreceivepresets.h"
#include "shell/settings/ticketsettings.h"
#include "support/tempshop.h"

namespace {

// What each flag reads as when its key is missing and when it holds a text other
// than "是" and "否" (an empty text included). A flag added to a table without a
// line here fails the test until its rule is decided.
struct FlagCase {
    const char* key;
    bool missing;
    bool otherText;
};
// There are 27 entries. The first test compares this count with the number of flag keys in the
// tables, so an entry with no matching key also fails.
const FlagCase kFlags[] = {
    {"预览", true, false},         {"拍照", true, true},         {"登陆提示", true, false},
    {"备份提示", true, false},     {"收颜色", true, false},      {"收品牌", true, false},
    {"收瑕疵", true, false},       {"收附件", true, false},      {"收牌号", true, false},
    {"收折扣", true, false},       {"转折前价格", false, false}, {"转会员卡号", true, false},
    {"转顾客姓名", true, false},   {"转颜色", true, false},      {"转品牌", true, false},
    {"转瑕疵", true, false},       {"转附件", true, false},      {"转折扣", false, false},
    {"显示中部文字", true, false}, {"启用送工厂", true, false},  {"弹出颜色", true, false},
    {"弹出品牌", true, false},     {"弹出备注", true, false},    {"弹出附件", true, false},
    {"弹出牌号", true, false},     {"需要密码", true, true},     {"透支", false, true},
};

// Joins the keys of the six tables in order. Duplicates are kept so the uniqueness test can find
// them.
std::vector<SettingKey> everyTableKey() {
    std::vector<SettingKey> keys;
    for (const QList<SettingKey>& table :
         {PrintSettings::keys(), AppearanceSettings::keys(), TicketSettings::keys(),
          PopupSettings::keys(), QuickReceivePresets::keys(), CardRules::keys()})
        keys.insert(keys.end(), table.begin(), table.end());
    return keys;
}

// A linear search comparing UTF-8 keys. It returns null for a key that has no decided rule.
const FlagCase* caseOf(const QString& key) {
    for (const FlagCase& c : kFlags)
        if (QString::fromUtf8(c.key) == key) return &c;
    return nullptr;
}

// The settings file as written by hand: every flag of every table holding `value`,
// or missing when there is none.
void writeFlags(const QString& path, const std::optional<QString>& value) {
    // The section header and a shop name are always written, so the file exists and holds a key
    // that isn't a flag even when value is nullopt. Truncate replaces the previous round's file.
    QString text = QStringLiteral("[程序参数]\n店铺名称=手写的店\n");
    if (value)
        for (const FlagCase& c : kFlags) text += QString::fromUtf8(c.key) + '=' + *value + '\n';
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Example: for 透支 holding "随便", the value is present and is neither 是 nor 否, so otherText (true)
// is returned. An empty QString takes the same branch, because it is present but equals neither
// word.
bool expected(const FlagCase& c, const std::optional<QString>& value) {
    if (!value) return c.missing;
    if (*value == QStringLiteral("是")) return true;
    if (*value == QStringLiteral("否")) return false;
    return c.otherText;
}

// Every flag as the readers of its group load it.
std::vector<std::pair<SettingKey, bool>> readByEveryReader(TempShop& shop) {
    std::vector<std::pair<SettingKey, bool>> read;
    const ProgramSettings& ini = *shop.settings;

    // Preview is read twice, by PrintSettings and by the ticket store through the context, so both
    // readers must give the same answer.
    read.emplace_back(PrintSettings::kPreview, PrintSettings::load(ini).preview);
    const TicketSettings ticket = TicketSettingsStore::load(*shop.context);
    read.emplace_back(PrintSettings::kPreview, ticket.preview);
    read.emplace_back(TicketSettings::kCamera, ticket.camera);
    read.emplace_back(TicketSettings::kLoginHint, ticket.loginHint);
    read.emplace_back(TicketSettings::kBackupHint, ticket.backupHint);
    for (const SettingKey& key : TicketSettings::itemKeys())
        read.emplace_back(key, ticket.items.value(key.key()));

    const AppearanceSettings look = AppearanceSettings::load(ini);
    read.emplace_back(AppearanceSettings::kShowCentreText, look.showCentreText);
    read.emplace_back(AppearanceSettings::kFactoryEnabled, look.factoryEnabled);
    // MainAppearance reads through both the settings and the shop paths, and its two flags are
    // checked against the same rules as AppearanceSettings.
    const MainAppearance main = MainAppearance::read(ini, shop.paths);
    read.emplace_back(AppearanceSettings::kShowCentreText, main.showCentreText);
    read.emplace_back(AppearanceSettings::kFactoryEnabled, main.factoryEnabled);

    const PopupSettings popups = PopupSettings::load(ini);
    read.emplace_back(PopupSettings::kColour, popups.colour);
    read.emplace_back(PopupSettings::kBrand, popups.brand);
    read.emplace_back(PopupSettings::kRemarks, popups.remarks);
    read.emplace_back(PopupSettings::kAccessories, popups.accessories);
    read.emplace_back(PopupSettings::kTag, popups.tag);

    const CardRules rules = CardRules::load(ini);
    read.emplace_back(CardRules::kPasswordRequired, rules.passwordRequired);
    read.emplace_back(CardRules::kOverdraftAllowed, rules.overdraftAllowed);
    return read;
}

}  // namespace

TEST(SettingsTables, EveryFlagReadsByItsRuleInEveryReader) {
    TempShop shop;
    QStringList flagsRead;
    // These five values cover every branch of expected: yes, no, empty text, other text, and no
    // key.
    const std::optional<QString> values[] = {QStringLiteral("是"), QStringLiteral("否"), QString(),
                                             QStringLiteral("随便"), std::nullopt};
    for (const std::optional<QString>& value : values) {
        SCOPED_TRACE(value.value_or(QStringLiteral("<missing>")).toStdString());
        writeFlags(shop.paths.iniFile(), value);
        // Each value read is checked against the rule, and so is ProgramSettings::flag for the
        // same key, so the generic reader must agree too. flagsRead records which keys were
        // reached.
        for (const auto& [key, read] : readByEveryReader(shop)) {
            const FlagCase* c = caseOf(key.key());
            ASSERT_NE(c, nullptr) << key.name;
            EXPECT_EQ(read, expected(*c, value)) << key.name;
            EXPECT_EQ(shop.settings->flag(key), expected(*c, value)) << key.name;
            flagsRead << key.key();
        }
    }
    // Every flag of every table has a decided rule and a reader checked above.
    int flags = 0;
    // Only keys marked as flags count here. Each needs a rule in kFlags and must have been read
    // above.
    for (const SettingKey& key : everyTableKey()) {
        if (!key.isFlag()) continue;
        ++flags;
        EXPECT_NE(caseOf(key.key()), nullptr) << key.name;
        EXPECT_TRUE(flagsRead.contains(key.key())) << key.name;
    }
    EXPECT_EQ(flags, int(std::size(kFlags)));
}

TEST(SettingsTables, MissingKeysReadAsTheirDefaults) {
    TempShop shop;
    // The file then holds only the header and the shop name, so copies, width, margin and the
    // presets all come from defaults.
    writeFlags(shop.paths.iniFile(), std::nullopt);
    const PrintSettings print = PrintSettings::load(*shop.settings);
    EXPECT_EQ(print.copies, QStringLiteral("1"));
    EXPECT_EQ(print.width, QStringLiteral("76"));
    EXPECT_EQ(print.margin, QStringLiteral("4"));
    const QuickReceivePresets presets = QuickReceivePresets::load(*shop.settings);
    EXPECT_TRUE(presets.instant);
    EXPECT_EQ(presets.presets[9].price, QStringLiteral("10"));
    // The main window alone names a shop without a name; a written name wins.
    EXPECT_EQ(AppearanceSettings::load(*shop.settings).shopName, QStringLiteral("手写的店"));
    // With the file gone, MainAppearance falls back to kDefaultShopName, while AppearanceSettings
    // reports an empty name.
    QFile::remove(shop.paths.iniFile());
    EXPECT_EQ(MainAppearance::read(*shop.settings, shop.paths).shopName,
              MainAppearance::kDefaultShopName);
    EXPECT_EQ(AppearanceSettings::load(*shop.settings).shopName, QString());
}

TEST(SettingsTables, KeyNamesAreUniqueAcrossTables) {
    QStringList names;
    for (const SettingKey& key : everyTableKey()) {
        EXPECT_FALSE(names.contains(key.key())) << key.name;
        names << key.key();
    }
}

TEST(SettingsTables, AHandEditBetweenTwoSavesOfOtherKeysSurvives) {
    TempShop shop;
    PopupSettings popups;
    popups.tag = false;
    // This first save creates the file, so the line appended below lands after the keys it wrote.
    ASSERT_TRUE(popups.save(*shop.context));

    // Edited by hand while the program runs.
    QFile file(shop.paths.iniFile());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(QStringLiteral("需要密码=否\n").toUtf8());
    file.close();
    // The load sees the appended line straight away, so the settings object reads the current file
    // rather than a copy it held earlier.
    EXPECT_FALSE(CardRules::load(*shop.settings).passwordRequired);  // seen at once

    AppearanceSettings look = AppearanceSettings::load(*shop.settings);
    look.shopName = QStringLiteral("新店");
    // Saving only appearance keys keeps the appended password line and the earlier popup tag, as
    // the loads below show.
    ASSERT_TRUE(look.save(*shop.context).done());

    EXPECT_FALSE(CardRules::load(*shop.settings).passwordRequired);
    EXPECT_FALSE(PopupSettings::load(*shop.settings).tag);
    EXPECT_EQ(AppearanceSettings::load(*shop.settings).shopName, QStringLiteral("新店"));
}

/*
 * Tests the settings groups saved to the shop's ini file, each against a fresh TempShop. A test
 * loads a settings struct from the shop's ProgramSettings, changes fields, and saves through the
 * shop's context. It then checks the raw ini lines, the ticket table's shop column, the prompts
 * the shop recorded and, where a RecordingFrame is attached, how often appearance was re-applied.
 * Refused saves are shown to leave the ini file absent or byte-for-byte unchanged. The last test
 * turns the ini path into a directory so that writing fails for every group.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/ui/windowscolor.h"
#include "shell/recordingframe.h"
#include "shell/settings/appearancesettings.h"
#include "shell/settings/cardrules.h"
#include "shell/settings/popupsettings.h"
#include "shell/settings/quickreceivepresets.h"
#include "support/tempshop.h"

namespace {

// Reads the whole ini file as UTF-8 so tests can match exact "key=value\n" lines. If the file
// can't be opened, for example before any save has created it, the result is an empty string, so a
// "before" snapshot still compares cleanly with the text after a refused save.
QString iniText(TempShop& shop) {
    QFile file(shop.paths.iniFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Reads the ticket table's shop column as a scalar, to show whether an appearance save reached the
// database.
QString ticketShopName(TempShop& shop) {
    return shop.db().scalar(QStringLiteral("SELECT \"店铺\" FROM \"小票\"")).toString();
}

// A folder where the settings file should be makes every save fail.
void blockSettingsFile(TempShop& shop) {
    // The file is removed first because mkpath on a path already held by a file would fail. The
    // ASSERT inside this void helper only leaves the helper, so the calling test carries on.
    QFile::remove(shop.paths.iniFile());
    ASSERT_TRUE(QDir().mkpath(shop.paths.iniFile()));
}

}  // namespace

// Traced through the expected values: 7996684 is 0x7A050C, so the low byte 0x0C is red 12, the
// next byte is green 5, and the high byte 0x7A is blue 122. 32768 is 0x8000, which is green 128.
// Spaces around the number are accepted. Text that is not a number, and empty text, give no colour
// at all rather than black.
TEST(WindowsColor, BlueIsInTheHighByte) {
    EXPECT_EQ(WindowsColor::fromText(QStringLiteral("7996684")), QColor(12, 5, 122));
    EXPECT_EQ(WindowsColor::fromText(QStringLiteral("32768")), QColor(0, 128, 0));
    EXPECT_EQ(WindowsColor::toText(QColor(12, 5, 122)), QStringLiteral("7996684"));
    EXPECT_EQ(WindowsColor::fromText(QStringLiteral(" 255 ")), QColor(255, 0, 0));
    EXPECT_FALSE(WindowsColor::fromText(QStringLiteral("blue")).has_value());
    EXPECT_FALSE(WindowsColor::fromText(QString()).has_value());
}

TEST(AppearanceSettings, NewInstallationDefaults) {
    TempShop shop;
    const AppearanceSettings s = AppearanceSettings::load(*shop.settings);
    EXPECT_EQ(s.shopName, QString());
    EXPECT_EQ(s.background, QString());
    EXPECT_EQ(s.slogan, QString());
    // Default colours are kept as decimal text in the same form that WindowsColor parses, so
    // 7996684 is the blue shown above.
    EXPECT_EQ(s.toolTextColor, QStringLiteral("7996684"));
    EXPECT_EQ(s.centreTextColor, QStringLiteral("32768"));
    EXPECT_TRUE(s.showCentreText);
    EXPECT_TRUE(s.factoryEnabled);
}

TEST(AppearanceSettings, SaveWritesAsTypedAndTheTicketRowTrimmed) {
    TempShop shop;
    RecordingFrame frame;
    shop.context->frame = &frame;
    AppearanceSettings s;
    s.shopName = QStringLiteral("  新店 ");
    s.slogan = QStringLiteral(" 欢迎光临 ");
    s.background = QString();
    s.toolTextColor = QStringLiteral("255");
    s.centreTextColor = QString();
    s.showCentreText = false;
    s.factoryEnabled = false;
    // save returns an object whose done() reports whether the save went through.
    EXPECT_TRUE(s.save(*shop.context).done());

    const QString text = iniText(shop);
    // The ini keeps the name and the slogan exactly as typed, spaces included, and booleans are
    // written as 否. Only the ticket row (checked below) holds the trimmed name.
    EXPECT_TRUE(text.contains(QStringLiteral("店铺名称=  新店 \n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("广告语= 欢迎光临 \n")));
    EXPECT_TRUE(text.contains(QStringLiteral("背景=\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("工具文字颜色=255\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("中部文字颜色=\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("显示中部文字=否\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("启用送工厂=否\n")));
    EXPECT_EQ(ticketShopName(shop), QStringLiteral("新店"));
    // One successful save re-applies appearance on the frame exactly once.
    EXPECT_EQ(frame.appearanceApplied, 1);
    EXPECT_TRUE(shop.prompt.shown.isEmpty());  // no message confirms the save
}

TEST(AppearanceSettings, EmptyToolColourIsRefusedBeforeWriting) {
    TempShop shop;
    RecordingFrame frame;
    shop.context->frame = &frame;
    const QString before = ticketShopName(shop);
    AppearanceSettings s = AppearanceSettings::load(*shop.settings);
    s.shopName = QStringLiteral("别的店");
    // A colour of only spaces counts as empty. The check runs before any write, so the ini file is
    // never created, and neither the ticket row nor the frame changes.
    s.toolTextColor = QStringLiteral("  ");
    EXPECT_FALSE(s.save(*shop.context).done());
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("请您选择颜色!")});
    EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Error);
    EXPECT_FALSE(QFile::exists(shop.paths.iniFile()));
    EXPECT_EQ(ticketShopName(shop), before);
    EXPECT_EQ(frame.appearanceApplied, 0);
}

TEST(PopupSettings, DefaultsOnAndSaveWritesEveryKey) {
    TempShop shop;
    PopupSettings s = PopupSettings::load(*shop.settings);
    EXPECT_TRUE(s.colour && s.brand && s.remarks && s.accessories && s.tag);
    s.brand = false;
    s.tag = false;
    // save returns a bool. All five keys are written, unchanged ones included, and a single
    // success message is prompted.
    EXPECT_TRUE(s.save(*shop.context));
    const QString text = iniText(shop);
    for (const char* line :
         {"弹出颜色=是", "弹出品牌=否", "弹出备注=是", "弹出附件=是", "弹出牌号=否"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    EXPECT_EQ(shop.prompt.texts(),
              QStringList{QStringLiteral("保存成功！下次收件选择服务项目时本次设置生效！")});
    // Loading again from the same settings object shows the written values come back.
    const PopupSettings again = PopupSettings::load(*shop.settings);
    EXPECT_FALSE(again.brand);
    EXPECT_TRUE(again.colour);
}

TEST(QuickReceivePresets, DefaultsArePricesOneToTenAndInstant) {
    TempShop shop;
    const QuickReceivePresets s = QuickReceivePresets::load(*shop.settings);
    // Preset n, counted from 1, defaults to the price n and an empty service.
    for (int n = 1; n <= QuickReceivePresets::kCount; ++n) {
        EXPECT_EQ(s.presets[static_cast<size_t>(n - 1)].price, QString::number(n));
        EXPECT_TRUE(s.presets[static_cast<size_t>(n - 1)].service.isEmpty());
    }
    EXPECT_TRUE(s.instant);
}

TEST(QuickReceivePresets, MissingPriceIsRefusedAndEmptyNamesAreAccepted) {
    TempShop shop;
    QuickReceivePresets s = QuickReceivePresets::load(*shop.settings);
    // A price of only spaces counts as missing. The save stops with MissingPrice, prompts once,
    // and writes nothing.
    s.presets[6].price = QStringLiteral("  ");
    EXPECT_EQ(s.save(*shop.context), QuickReceivePresets::SaveResult::MissingPrice);
    EXPECT_EQ(shop.prompt.texts(),
              QStringList{QStringLiteral("请把价格信息填写完整！其他信息可以不写！")});
    EXPECT_FALSE(QFile::exists(shop.paths.iniFile()));

    shop.prompt.clear();
    // save trims values inside the struct itself, which is why the price reads "12.5" afterwards.
    // Empty names are still written as empty values, and instant=false is stored as 正常.
    s.presets[6].price = QStringLiteral(" 12.5 ");
    s.presets[0].service = QStringLiteral(" 干洗 ");
    s.instant = false;
    EXPECT_EQ(s.save(*shop.context), QuickReceivePresets::SaveResult::Saved);
    EXPECT_EQ(s.presets[6].price, QStringLiteral("12.5"));
    const QString text = iniText(shop);
    EXPECT_TRUE(text.contains(QStringLiteral("常用价格7=12.5\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("常用服务项目1=干洗\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("常用物品名称10=\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("正常即时=正常\n")));
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("常用快捷操作项目保存成功！")});
}

// Every preset's price keeps to the money limit: each one past it is refused by its
// number with nothing written, each one at it is saved, and the presets saved at the
// limit before it are no reason to refuse.
TEST(QuickReceivePresets, EveryPriceKeepsToTheMoneyLimit) {
    TempShop shop;
    // Each round reloads from the ini, so the presets before n already hold 999999999.99 from
    // earlier rounds. The refusal must still point at preset n, counted from 0 in refusedPreset
    // and from 1 in the key names.
    for (int n = 0; n < QuickReceivePresets::kCount; ++n) {
        SCOPED_TRACE(n + 1);
        QuickReceivePresets s = QuickReceivePresets::load(*shop.settings);
        QuickReceivePresets::Preset& preset = s.presets[static_cast<size_t>(n)];
        const QString before = iniText(shop);
        shop.prompt.clear();
        // 1000000000 is just past the limit named in the message. In the next step the limit
        // itself, with spaces around it, is trimmed and accepted.
        preset.price = QStringLiteral("1000000000");
        EXPECT_EQ(s.save(*shop.context), QuickReceivePresets::SaveResult::PriceBeyondLimit);
        EXPECT_EQ(s.refusedPreset, n);
        EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("金额不能超过999999999.99！")});
        EXPECT_EQ(iniText(shop), before);

        shop.prompt.clear();
        preset.price = QStringLiteral(" 999999999.99 ");
        EXPECT_EQ(s.save(*shop.context), QuickReceivePresets::SaveResult::Saved);
        EXPECT_TRUE(iniText(shop).contains(QStringLiteral("常用价格%1=999999999.99\n").arg(n + 1)));
    }
}

TEST(CardRules, DefaultsAndOnlyNoSwitchesARule) {
    TempShop shop;
    CardRules rules = CardRules::load(*shop.settings);
    EXPECT_TRUE(rules.passwordRequired);
    EXPECT_FALSE(rules.overdraftAllowed);

    // Writes raw values straight to the settings. Any text other than 否 leaves passwordRequired
    // true, and 是 turns overdraft on.
    shop.settings->setText(QStringLiteral("需要密码"), QStringLiteral("随便"));
    shop.settings->setText(QStringLiteral("透支"), QStringLiteral("是"));
    rules = CardRules::load(*shop.settings);
    EXPECT_TRUE(rules.passwordRequired);
    EXPECT_TRUE(rules.overdraftAllowed);

    rules.passwordRequired = false;
    // Both keys are written: overdraft keeps the 是 it was loaded with, and the password flag
    // becomes 否.
    EXPECT_TRUE(rules.save(*shop.context));
    EXPECT_TRUE(iniText(shop).contains(QStringLiteral("需要密码=否\n")));
    EXPECT_TRUE(iniText(shop).contains(QStringLiteral("透支=是\n")));
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("保存成功！")});
}

TEST(SettingsSave, AFileThatCannotBeWrittenSaysSaveFailed) {
    TempShop shop;
    blockSettingsFile(shop);
    // Each of these three saves reports failure with one "保存失败！" prompt carrying an error icon,
    // three prompts in all.
    EXPECT_FALSE(PopupSettings{}.save(*shop.context));
    EXPECT_FALSE(CardRules{}.save(*shop.context));
    QuickReceivePresets presets = QuickReceivePresets::load(*shop.settings);
    EXPECT_EQ(presets.save(*shop.context), QuickReceivePresets::SaveResult::Failed);
    EXPECT_EQ(shop.prompt.texts(), (QStringList{"保存失败！", "保存失败！", "保存失败！"}));
    for (const auto& s : shop.prompt.shown) EXPECT_EQ(s.icon, Prompt::Icon::Error);

    AppearanceSettings look = AppearanceSettings::load(*shop.settings);
    look.shopName = QStringLiteral("新店");
    const QString before = ticketShopName(shop);
    // The appearance save throws instead of prompting, and the ticket row checked afterwards is
    // the same as before.
    EXPECT_ANY_THROW(look.save(*shop.context));
    EXPECT_EQ(ticketShopName(shop), before);
}

/*
 * Tests ProgramSettings and IniFile together on a file under a QTemporaryDir, written by one
 * object and read back through a fresh ProgramSettings or a raw IniFile. The tests pin down these
 * rules: values are written as UTF-8 under [程序参数]; an old GBK file is still read and its other
 * sections kept; line breaks inside a value become spaces; a failed save drops the values it did
 * not write; and a save merges its own keys into the file as it stands on disk.
 */
#include "platform/ini/inifile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "platform/ini/programsettings.h"

// The inner block ends settings before again is made, so again sees only what save put in the
// file.
TEST(IniFile, KeepsChineseKeysAndSurvivesARoundTrip) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("myini.ini"));
    {
        ProgramSettings settings(path);
        settings.setText(QStringLiteral("店铺名称"), QStringLiteral("阳光洗衣"));
        settings.setFlag(QStringLiteral("启用送工厂"), false);
        settings.setText(QStringLiteral("宽度"), QStringLiteral("58"));
        ASSERT_TRUE(settings.save());
    }
    ProgramSettings again(path);
    EXPECT_EQ(again.text(QStringLiteral("店铺名称"), QString()), QStringLiteral("阳光洗衣"));
    // A flag saved as false reads back false even though the key's default is "是".
    EXPECT_FALSE(again.flag(SettingKey{"启用送工厂", "是", SettingRule::YesIsTrue}));
    EXPECT_EQ(again.text(QStringLiteral("宽度"), QStringLiteral("76")), QStringLiteral("58"));
    // A missing key takes the reader's default; a flag is "是" only when it says so.
    EXPECT_EQ(again.text(QStringLiteral("广告语"), QStringLiteral("默认")), QStringLiteral("默认"));
    // This key was never written, so the SettingKey default "是" applies and YesIsTrue makes it
    // true.
    EXPECT_TRUE(again.flag(SettingKey{"显示中部文字", "是", SettingRule::YesIsTrue}));

    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // Decoding the raw bytes as UTF-8 and finding the section header shows the file is written in
    // UTF-8 and not GBK.
    EXPECT_TRUE(QString::fromUtf8(raw.readAll()).contains(QStringLiteral("[程序参数]")));
}

TEST(IniFile, ReadsAnOldGbkFileAndKeepsOtherSections) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("myini.ini"));
    QStringEncoder gbk("GBK");
    ASSERT_TRUE(gbk.isValid());
    // The text has spaces around "=", a trailing space, CRLF endings and a second 店铺名称. The
    // expected "老店" shows that values are trimmed and that the first of two equal keys wins.
    const QByteArray bytes = gbk(QStringLiteral(
        "[其他]\r\nA=1\r\n[程序参数]\r\n店铺名称 = 老店 \r\n显示中部文字=否\r\n店铺名称=重复\r\n"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    ProgramSettings settings(path);
    EXPECT_EQ(settings.text(QStringLiteral("店铺名称"), QString()), QStringLiteral("老店"));
    // "否" is not "是", so under YesIsTrue the flag reads false.
    EXPECT_FALSE(settings.flag(SettingKey{"显示中部文字", "是", SettingRule::YesIsTrue}));
    settings.setText(QStringLiteral("广告语"), QStringLiteral("欢迎光临"));
    ASSERT_TRUE(settings.save());

    IniFile written(path);
    // The key is asked for as "a" but was written as "A", so IniFile matches keys regardless of
    // case. The [其他] section written before [程序参数] also survives the save.
    EXPECT_EQ(written.value(QStringLiteral("其他"), QStringLiteral("a"), QString()),
              QStringLiteral("1"));
    EXPECT_EQ(written.value(QStringLiteral("程序参数"), QStringLiteral("广告语"), QString()),
              QStringLiteral("欢迎光临"));
}

TEST(IniFile, ALineBreakInAValueCannotStartAKeyOfItsOwn) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("myini.ini"));
    {
        ProgramSettings settings(path);
        // Written before 预览, as the settings dialog does: a key read from the pasted
        // text would win over the real one.
        settings.setText(QStringLiteral("广告语"), QStringLiteral("欢迎光临\r\n预览=否\n本店"));
        settings.setText(QStringLiteral("预览"), QStringLiteral("是"));
        ASSERT_TRUE(settings.save());
    }
    ProgramSettings again(path);
    EXPECT_EQ(again.text(QStringLiteral("广告语"), QString()),
              QStringLiteral("欢迎光临 预览=否 本店"));
    EXPECT_EQ(again.text(QStringLiteral("预览"), QString()), QStringLiteral("是"));
}

TEST(ProgramSettings, AFailedSaveDropsTheUnsavedValues) {
    QTemporaryDir dir;
    // A folder in the file's place cannot be written over.
    const QString blocked = dir.filePath(QStringLiteral("blocked.ini"));
    // mkpath makes blocked.ini a folder holding a child folder, so saving a file at that path
    // cannot succeed.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/x")));
    ProgramSettings unwritable(blocked);
    unwritable.setFlag(QStringLiteral("备份提示"), false);
    EXPECT_FALSE(unwritable.save());
    // After the failed save, the flag reads its default "是" again instead of the false that was
    // set but never written.
    EXPECT_TRUE(unwritable.flag(SettingKey{"备份提示", "是", SettingRule::YesIsTrue}));
}

TEST(ProgramSettings, ASaveWritesOnlyItsOwnKeysOverTheFileAsItIsNow) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("myini.ini"));
    ProgramSettings settings(path);
    settings.setText(QStringLiteral("宽度"), QStringLiteral("58"));
    ASSERT_TRUE(settings.save());

    // Edited by hand while the program runs: read at once, and kept by later saves.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("; 手工改过\n[程序参数]\n宽度=58\n预览=否\n[其他]\nA=1\n").toUtf8());
    file.close();
    // The same settings object, with no reload, sees the hand-written "否", so reads follow the
    // file on disk.
    EXPECT_EQ(settings.text(QStringLiteral("预览"), QStringLiteral("是")), QStringLiteral("否"));

    // Two writers on the one file, as two windows of the program: neither undoes the
    // other's key.
    ProgramSettings other(path);
    other.setText(QStringLiteral("份数"), QStringLiteral("2"));
    settings.setText(QStringLiteral("左边距"), QStringLiteral("2"));
    // other saves first. The later save by settings must still keep 份数, the hand-edited 预览, [其他]
    // and the comment line, while adding 左边距.
    ASSERT_TRUE(other.save());
    ASSERT_TRUE(settings.save());

    IniFile written(path);
    const QString section = ProgramSettings::kSection;
    EXPECT_EQ(written.value(section, QStringLiteral("宽度"), {}), QStringLiteral("58"));
    EXPECT_EQ(written.value(section, QStringLiteral("预览"), {}), QStringLiteral("否"));
    EXPECT_EQ(written.value(section, QStringLiteral("份数"), {}), QStringLiteral("2"));
    EXPECT_EQ(written.value(section, QStringLiteral("左边距"), {}), QStringLiteral("2"));
    EXPECT_EQ(written.value(QStringLiteral("其他"), QStringLiteral("A"), {}), QStringLiteral("1"));
    // A comment line in the file survives saves that rewrite keys around it.
    EXPECT_TRUE(written.toText().contains(QStringLiteral("; 手工改过")));
}

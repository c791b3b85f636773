#include "shell/settings/ticketsettings.h"

#include <QDir>
#include <stdexcept>

#include "platform/db/dberror.h"
#include "platform/db/tx.h"
#include "shell/common/context.h"

namespace {

QString flagText(bool on) { return on ? ProgramSettings::kYes : ProgramSettings::kNo; }

void saveFile(ProgramSettings& settings) {
    if (!settings.save())
        throw std::runtime_error(QStringLiteral("设置文件“%1”无法写入！")
                                     .arg(QDir::toNativeSeparators(settings.file().path()))
                                     .toStdString());
}

}  // namespace

QStringList TicketSettings::itemKeys() {
    return {
        QStringLiteral("收颜色"),     QStringLiteral("收品牌"),     QStringLiteral("收瑕疵"),
        QStringLiteral("收附件"),     QStringLiteral("收牌号"),     QStringLiteral("收折扣"),
        QStringLiteral("转折前价格"), QStringLiteral("转会员卡号"), QStringLiteral("转顾客姓名"),
        QStringLiteral("转颜色"),     QStringLiteral("转品牌"),     QStringLiteral("转瑕疵"),
        QStringLiteral("转附件"),     QStringLiteral("转折扣")};
}

bool TicketSettings::itemDefault(const QString& key) {
    return key != QStringLiteral("转折前价格") && key != QStringLiteral("转折扣");
}

TicketSettings TicketSettingsStore::load(Context& context) {
    ProgramSettings& ini = context.settings;
    ini.reload();
    TicketSettings s;
    s.shopName = ini.text(QStringLiteral("店铺名称"), {});
    s.scrollText = ini.text(QStringLiteral("广告语"), {});
    s.background = ini.text(QStringLiteral("背景"), {});
    s.copies = ini.text(QStringLiteral("份数"), QStringLiteral("1"));
    s.width = ini.text(QStringLiteral("宽度"), QStringLiteral("76"));
    s.margin = ini.text(QStringLiteral("左边距"), QStringLiteral("4"));
    s.preview = ini.text(QStringLiteral("预览"), ProgramSettings::kYes) != ProgramSettings::kNo;
    // Only "否" switches the camera off; the dialog's own default is not a flag at all.
    s.camera = ini.text(QStringLiteral("拍照"), QStringLiteral("4")) != ProgramSettings::kNo;
    s.loginHint =
        ini.text(QStringLiteral("登陆提示"), ProgramSettings::kYes) == ProgramSettings::kYes;
    s.backupHint =
        ini.text(QStringLiteral("备份提示"), ProgramSettings::kYes) == ProgramSettings::kYes;
    for (const QString& key : TicketSettings::itemKeys())
        s.items.insert(key, ini.text(key, flagText(TicketSettings::itemDefault(key))) ==
                                ProgramSettings::kYes);
    s.footer = context.db.scalar(QStringLiteral("SELECT \"票尾\" FROM \"小票\" LIMIT 1"))
                   .toString()
                   .trimmed();
    return s;
}

void TicketSettingsStore::saveKeys(Context& context, const TicketSettings& s) {
    ProgramSettings& ini = context.settings;
    ini.reload();
    ini.setText(QStringLiteral("店铺名称"), s.shopName);
    ini.setText(QStringLiteral("广告语"), s.scrollText);
    ini.setText(QStringLiteral("背景"), s.background);
    ini.setText(QStringLiteral("份数"), s.copies);
    ini.setText(QStringLiteral("宽度"), s.width);
    ini.setText(QStringLiteral("预览"), flagText(s.preview));
    ini.setText(QStringLiteral("左边距"), s.margin);
    ini.setText(QStringLiteral("拍照"), flagText(s.camera));
    ini.setText(QStringLiteral("登陆提示"), flagText(s.loginHint));
    ini.setText(QStringLiteral("备份提示"), flagText(s.backupHint));
    for (const QString& key : TicketSettings::itemKeys())
        ini.setText(key, flagText(s.items.value(key)));
    saveFile(ini);
}

void TicketSettingsStore::saveTicketRow(Context& context, const TicketSettings& s) {
    Tx tx(context.db);
    tx.exec(QStringLiteral("UPDATE \"小票\" SET \"店铺\" = ?, \"票尾\" = ?"),
            {s.shopName, s.footer});
    tx.commit();
}

void TicketSettingsStore::saveBackground(Context& context, const QString& path) {
    context.settings.reload();
    context.settings.setText(QStringLiteral("背景"), path);
    saveFile(context.settings);
}

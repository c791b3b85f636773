/*
 * Reads and writes the ticket-printing settings and runs the dialog's save. TicketSettingsStore
 * gathers the settings-file keys, the print settings and the footer of the lowest-id 小票 row into
 * one TicketSettings, and writes the keys back with a single file save. TicketSettingsSave hands
 * the value to CommandRunner::perform, which drives three steps: prepare checks and completes the
 * value, apply writes the keys and then the 小票 row through the Tx it is given, and finish notifies
 * the window. keysSaved_ links apply to run's error path, so a failure after the file was written
 * still sends the camera notice.
 */
#include "shell/settings/ticketsettings.h"

#include <QDir>
#include <stdexcept>

#include "platform/db/dberror.h"
#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/mainframe.h"
#include "shell/common/printsettings.h"
#include "shell/common/shopevents.h"
#include "shell/settings/appearancesettings.h"

namespace {

// Short name for the rule most keys here use, where only the stored text "是" reads as true.
constexpr SettingRule kYesIsTrue = SettingRule::YesIsTrue;

// The object name of the dialog's shop name edit, where a refusal sends the focus.
const QString kShopNameField = QStringLiteral("Edit1");

// Setters before this only change the in-memory settings; this puts them on disk in one write. A
// failed write becomes a runtime_error naming the file with the platform's separators, and that
// error reaches the caller of saveKeys or saveBackground.
void saveFile(ProgramSettings& settings) {
    if (!settings.save())
        throw std::runtime_error(QStringLiteral("设置文件“%1”无法写入！")
                                     .arg(QDir::toNativeSeparators(settings.path()))
                                     .toStdString());
}

}  // namespace

// Only "否" switches the camera off, as the receiving desk's camera label reads it.
const SettingKey TicketSettings::kCamera{"拍照", "是", SettingRule::NotNoIsTrue};
// The same key as the desk's photo with a new line reads it: only "是" takes one.
const SettingKey TicketSettings::kCameraTakesPhotos{"拍照", "是", kYesIsTrue};
const SettingKey TicketSettings::kLoginHint{"登陆提示", "是", kYesIsTrue};
const SettingKey TicketSettings::kBackupHint{"备份提示", "是", kYesIsTrue};
const SettingKey TicketSettings::kReceiptColour{"收颜色", "是", kYesIsTrue};
const SettingKey TicketSettings::kReceiptBrand{"收品牌", "是", kYesIsTrue};
const SettingKey TicketSettings::kReceiptDefects{"收瑕疵", "是", kYesIsTrue};
const SettingKey TicketSettings::kReceiptAccessories{"收附件", "是", kYesIsTrue};
const SettingKey TicketSettings::kReceiptTag{"收牌号", "是", kYesIsTrue};
const SettingKey TicketSettings::kReceiptDiscount{"收折扣", "是", kYesIsTrue};
const SettingKey TicketSettings::kTransferListPrice{"转折前价格", "否", kYesIsTrue};
const SettingKey TicketSettings::kTransferCard{"转会员卡号", "是", kYesIsTrue};
const SettingKey TicketSettings::kTransferCustomer{"转顾客姓名", "是", kYesIsTrue};
const SettingKey TicketSettings::kTransferColour{"转颜色", "是", kYesIsTrue};
const SettingKey TicketSettings::kTransferBrand{"转品牌", "是", kYesIsTrue};
const SettingKey TicketSettings::kTransferDefects{"转瑕疵", "是", kYesIsTrue};
const SettingKey TicketSettings::kTransferAccessories{"转附件", "是", kYesIsTrue};
const SettingKey TicketSettings::kTransferDiscount{"转折扣", "否", kYesIsTrue};

// kCameraTakesPhotos is left out, since it reads the same 拍照 key as kCamera.
QList<SettingKey> TicketSettings::keys() {
    return QList<SettingKey>{kCamera, kLoginHint, kBackupHint} + itemKeys();
}

QList<SettingKey> TicketSettings::itemKeys() {
    return {kReceiptColour,       kReceiptBrand,    kReceiptDefects,    kReceiptAccessories,
            kReceiptTag,          kReceiptDiscount, kTransferListPrice, kTransferCard,
            kTransferCustomer,    kTransferColour,  kTransferBrand,     kTransferDefects,
            kTransferAccessories, kTransferDiscount};
}

// Width, margin and copies stay the strings PrintSettings holds. Each item key lands in items
// under its key name, and the footer is trimmed for the edit.
TicketSettings TicketSettingsStore::load(Context& context) {
    const ProgramSettings& ini = context.settings;
    const PrintSettings print = PrintSettings::load(ini);
    TicketSettings s;
    s.shopName = ini.text(AppearanceSettings::kShopName);
    s.scrollText = ini.text(AppearanceSettings::kSlogan);
    s.background = ini.text(AppearanceSettings::kBackground);
    s.copies = print.copies;
    s.width = print.width;
    s.margin = print.margin;
    s.preview = print.preview;
    s.camera = ini.flag(TicketSettings::kCamera);
    s.loginHint = ini.flag(TicketSettings::kLoginHint);
    s.backupHint = ini.flag(TicketSettings::kBackupHint);
    for (const SettingKey& key : TicketSettings::itemKeys())
        s.items.insert(key.key(), ini.flag(key));
    s.footer = footer(context.db).trimmed();
    return s;
}

// Reads the lowest-id row only. apply below updates every row, so after a save all rows carry the
// same footer.
QString TicketSettingsStore::footer(Connection& db) {
    return db.scalar(QStringLiteral("SELECT \"票尾\" FROM \"小票\" ORDER BY \"id\" LIMIT 1"))
        .toString();
}

// An item missing from s.items is written as false, the default that QHash::value returns.
void TicketSettingsStore::saveKeys(Context& context, const TicketSettings& s) {
    ProgramSettings& ini = context.settings;
    ini.setText(AppearanceSettings::kShopName, s.shopName);
    ini.setText(AppearanceSettings::kSlogan, s.scrollText);
    ini.setText(AppearanceSettings::kBackground, s.background);
    ini.setText(PrintSettings::kCopies, s.copies);
    ini.setText(PrintSettings::kWidth, s.width);
    ini.setFlag(PrintSettings::kPreview, s.preview);
    ini.setText(PrintSettings::kMargin, s.margin);
    ini.setFlag(TicketSettings::kCamera, s.camera);
    ini.setFlag(TicketSettings::kLoginHint, s.loginHint);
    ini.setFlag(TicketSettings::kBackupHint, s.backupHint);
    for (const SettingKey& key : TicketSettings::itemKeys())
        ini.setFlag(key, s.items.value(key.key()));
    saveFile(ini);
}

// Changes just the background key, then writes the file; it throws as saveKeys does when the file
// cannot be written.
void TicketSettingsStore::saveBackground(Context& context, const QString& path) {
    context.settings.setText(AppearanceSettings::kBackground, path);
    saveFile(context.settings);
}

TicketSettingsSave::Result TicketSettingsSave::run(const TicketSettings& settings) {
    // Cleared on every run, so a flag left by an earlier run cannot send a camera notice for this
    // one.
    keysSaved_ = false;
    try {
        const auto carried = CommandRunner::perform(context_, *this, settings);
        // A refusal returns the copies as typed. A finished save returns the plan's copies, which
        // prepare turned from empty into "1".
        if (const Stop* stop = std::get_if<Stop>(&carried)) return {*stop, stop->copies};
        return {Outcome{}, std::get<TicketSettings>(carried).copies};
    } catch (...) {
        // The keys are in the file although the ticket row failed: the desk's camera
        // label follows the file, once the transaction is rolled back.
        if (keysSaved_) emit context_.events.cameraSwitched(settings.camera);
        throw;
    }
}

std::variant<TicketSettings, TicketSettingsSave::Stop> TicketSettingsSave::prepare(
    const TicketSettings& settings) const {
    // The name is checked as typed, without trimming. Worked case: with name "" and copies "", the
    // Stop carries "" back. With name "店" and copies "", the plan carries "1".
    if (settings.shopName.isEmpty())
        return Stop(refusal(QStringLiteral("店铺名称不能为空！"), kShopNameField), settings.copies);
    TicketSettings plan = settings;
    if (plan.copies.isEmpty()) plan.copies = QStringLiteral("1");
    return plan;
}

// The file is written before the row, so keysSaved_ turns true only once saveKeys has returned; if
// saveKeys throws, run sends no notice. The UPDATE has no WHERE, so every 小票 row gets the shop
// name and footer.
void TicketSettingsSave::apply(Tx& tx, const TicketSettings& s) {
    TicketSettingsStore::saveKeys(context_, s);
    keysSaved_ = true;
    tx.exec(QStringLiteral("UPDATE \"小票\" SET \"店铺\" = ?, \"票尾\" = ?"),
            {s.shopName, s.footer});
}

// The camera label, the main window's look (only when a frame exists) and the settingsSaved
// listeners are all updated before the operator sees the success message.
void TicketSettingsSave::finish(const TicketSettings& s) const {
    emit context_.events.cameraSwitched(s.camera);
    if (context_.frame) context_.frame->applyAppearance();
    emit context_.events.settingsSaved();
    context_.prompt.message(
        QStringLiteral("提示"),
        QStringLiteral(
            "保存成功！说明：如果您设置了“启用拍照功能”，请您先把摄像头安装好后再启动软件，否则无法拍照！"),
        Prompt::Icon::Information);
}

#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "platform/ini/settingkey.h"
#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

class Connection;
struct Context;
class Tx;

// What the ticket-printing settings dialog edits: the print settings, the shop name,
// scrolling text and background of the main window's look, the keys below, and the
// shop name and footer of the ticket row; read and written by TicketSettingsStore.
struct TicketSettings {
    // The camera key read two ways: on unless the text is "否" (the settings dialog,
    // the desk's camera label and a photo taken again), and a photo taken with a new
    // line only when the text is "是".
    static const SettingKey kCamera;             // 拍照
    static const SettingKey kCameraTakesPhotos;  // 拍照
    static const SettingKey kLoginHint;          // 登陆提示
    static const SettingKey kBackupHint;         // 备份提示
    // The items of the receipt line text.
    static const SettingKey kReceiptColour;       // 收颜色
    static const SettingKey kReceiptBrand;        // 收品牌
    static const SettingKey kReceiptDefects;      // 收瑕疵
    static const SettingKey kReceiptAccessories;  // 收附件
    static const SettingKey kReceiptTag;          // 收牌号
    static const SettingKey kReceiptDiscount;     // 收折扣
    // The items of the factory delivery-note line.
    static const SettingKey kTransferListPrice;    // 转折前价格
    static const SettingKey kTransferCard;         // 转会员卡号
    static const SettingKey kTransferCustomer;     // 转顾客姓名
    static const SettingKey kTransferColour;       // 转颜色
    static const SettingKey kTransferBrand;        // 转品牌
    static const SettingKey kTransferDefects;      // 转瑕疵
    static const SettingKey kTransferAccessories;  // 转附件
    static const SettingKey kTransferDiscount;     // 转折扣
    // Every key above, in the order the dialog saves them.
    static QList<SettingKey> keys();
    // The receipt and delivery-note items, in the order they are saved.
    static QList<SettingKey> itemKeys();

    QString shopName;
    QString scrollText;
    QString background;
    QString copies;
    QString width;   // as stored: "58", "76", "80", "120" (or anything typed into the file)
    QString margin;  // as stored: "2", "4", ...
    bool preview = true;
    bool camera = true;
    bool loginHint = true;
    bool backupHint = true;
    QHash<QString, bool> items;  // the receipt and delivery-note items, by key name
    QString footer;
};

// Reads and writes TicketSettings: the settings file and the one row of 小票.
class TicketSettingsStore {
  public:
    static TicketSettings load(Context& context);
    // The ticket footer as stored, untrimmed: what the vouchers print under their rule.
    static QString footer(Connection& db);
    // Writes every key in its fixed order; throws when the file cannot be written.
    static void saveKeys(Context& context, const TicketSettings& settings);
    // Writes the background picture key alone.
    static void saveBackground(Context& context, const QString& path);
};

// The dialog's "保存": the shop name must be filled; then every key, and the shop
// name and footer into the one row of 小票; the main window shows the new look, and
// the operator hears of it, after the commit. Keys written stay written when the row
// fails, and the desk's camera label follows them at once.
class TicketSettingsSave {
  public:
    explicit TicketSettingsSave(Context& context) : context_(context) {}

    // The outcome and the count of copies for the dialog to show: an empty count
    // comes back as "1" once the shop name has passed.
    struct Result {
        Outcome outcome;
        QString copies;
    };

    // Throws when the file or the row cannot be written.
    Result run(const TicketSettings& settings);

  private:
    friend class CommandRunner;

    // A refusal keeps the count of copies as typed.
    struct Stop : Outcome {
        Stop() = default;
        Stop(Refusal refusal, QString typedCopies)
            : Outcome(std::move(refusal)), copies(std::move(typedCopies)) {}
        QString copies;
    };

    std::variant<TicketSettings, Stop> prepare(const TicketSettings& settings) const;
    void apply(Tx& tx, const TicketSettings& plan);
    void finish(const TicketSettings& plan) const;

    Context& context_;
    // The keys went into the file: the camera notice is due even when the row fails.
    bool keysSaved_ = false;
};

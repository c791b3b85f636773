#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class Tx;

// The notices that cross forms within one running shop: the form that changes
// something says so here, and whatever shows it follows, without the two knowing
// each other.
//
// What a save wrote reaches the windows through its transaction: the writer marks the
// Tx (markMembers, markGoods, markCatalogue) and CommandRunner announces the marks once
// the commit went through, each notice once. Only the settings notices, which follow a
// change of the settings file, are sent by the dialog that saved them.
class ShopEvents : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // Member rows, member types or lost-card records changed.
    static void markMembers(Tx& tx);
    // Goods were created, stocked or edited.
    static void markGoods(Tx& tx);
    // A catalogue table ("服务项目", "服装颜色", "业务员", ...) changed.
    static void markCatalogue(Tx& tx, const QString& table);

    // Sends the notice of each mark of a committed transaction, once each; while a
    // Batch is open the marks gather and go out when the batch closes.
    void announce(const QSet<QString>& marks);

    // Commands run one after another as one task (the rows of an import, each on its
    // own transaction): the windows hear of what they changed once, at the end, also
    // when a later command failed.
    class Batch {
      public:
        explicit Batch(ShopEvents& events) : events_(events) { ++events_.batches_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        ShopEvents& events_;
    };

  signals:
    // The camera switch of the ticket settings as just saved; the receiving desk's
    // camera label follows it (CameraLabel::apply).
    void cameraSwitched(bool on);
    // A catalogue window saved a change to its table ("服务项目", "服装颜色", ...).
    void catalogueChanged(const QString& table);
    // A settings dialog saved its settings.
    void settingsSaved();
    // Member rows or member types were saved or deleted; member lists read again.
    void membersChanged();
    // Goods were created, stocked, edited or deleted; the stock list reads again.
    void goodsChanged();

  private:
    void send(const QSet<QString>& marks);

    int batches_ = 0;
    QSet<QString> held_;
};

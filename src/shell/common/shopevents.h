#pragma once

#include <QObject>
#include <QString>

// The notices that cross forms within one running shop: the form that changes
// something says so here, and whatever shows it follows, without the two knowing
// each other.
class ShopEvents : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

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
};

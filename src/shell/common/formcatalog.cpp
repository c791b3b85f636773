/*
 * Keeps four registries: classes and commands by name, long-lived forms by start-up place in a
 * std::map, and the created long-lived widgets by instance name. Any duplicate registration throws
 * std::logic_error at once. createLongLived builds the long-lived forms in ascending place order.
 * The widgets are held as QPointer, so a destroyed form reads as nullptr. The typed lookup goes
 * through registeredInstance, which checks the name against the registered forms before reading
 * instances_.
 */
#include "shell/common/formcatalog.h"

#include <stdexcept>

namespace {

// The detail is appended in parentheses only when given, e.g. "FormCatalog: class X registered
// twice".
[[noreturn]] void duplicate(const QString& what, const QString& detail = {}) {
    QString text = QStringLiteral("FormCatalog: %1 registered twice").arg(what);
    if (!detail.isEmpty()) text += QStringLiteral(" (%1)").arg(detail);
    throw std::logic_error(text.toStdString());
}

}  // namespace

void FormCatalog::addClass(const QString& className, Factory factory) {
    if (classes_.contains(className)) duplicate(QStringLiteral("class ") + className);
    classes_.emplace(className, std::move(factory));
}

bool FormCatalog::hasClass(const QString& className) const { return classes_.contains(className); }

QStringList FormCatalog::classNames() const {
    QStringList names = classes_.keys();
    names.sort();
    return names;
}

QWidget* FormCatalog::create(const QString& className, Context& context, QWidget* owner) const {
    const auto it = classes_.constFind(className);
    return it == classes_.cend() ? nullptr : (*it)(context, owner);
}

void FormCatalog::addLongLived(int order, const QString& instanceName, Factory factory) {
    // A place holds a single form; the message names the form already there first, then the
    // newcomer.
    if (const auto taken = longLived_.find(order); taken != longLived_.end())
        duplicate(QStringLiteral("start-up place %1").arg(order),
                  QStringLiteral("%1, then %2").arg(taken->second.name, instanceName));
    // Instance names must be unique across places too; the scan is linear because the map is keyed
    // by place, not name.
    for (const auto& [place, form] : longLived_)
        if (form.name == instanceName)
            duplicate(QStringLiteral("instance ") + instanceName,
                      QStringLiteral("places %1 and %2").arg(place).arg(order));
    longLived_[order] = {instanceName, std::move(factory)};
}

void FormCatalog::createLongLived(Context& context, QWidget* owner) {
    for (auto& [order, form] : longLived_) {
        // A live widget is kept, so a second call builds only forms never created, destroyed
        // since, or whose factory returned nullptr.
        if (instances_.value(form.name)) continue;
        QWidget* widget = form.factory(context, owner);
        // Only a nameless widget takes the instance name; a name the factory set is kept.
        if (widget && widget->objectName().isEmpty()) widget->setObjectName(form.name);
        instances_.insert(form.name, widget);
    }
}

QWidget* FormCatalog::instance(const QString& instanceName) const {
    return instances_.value(instanceName);
}

QWidget* FormCatalog::registeredInstance(const QString& instanceName) const {
    // An unknown name throws rather than returning nullptr, because instance() alone cannot tell a
    // misspelt name from a form not created yet.
    if (!longLivedOrder().contains(instanceName))
        throw std::logic_error(
            QStringLiteral("FormCatalog: no form named %1").arg(instanceName).toStdString());
    return instance(instanceName);
}

void FormCatalog::wrongType(const QString& instanceName) {
    throw std::logic_error(
        QStringLiteral("FormCatalog: form %1 is of another type").arg(instanceName).toStdString());
}

QStringList FormCatalog::longLivedOrder() const {
    QStringList names;
    // std::map iterates by key, so names come out in ascending place order.
    for (const auto& [order, form] : longLived_) names << form.name;
    return names;
}

void FormCatalog::addCommand(const QString& name, Command command) {
    if (commands_.contains(name)) duplicate(QStringLiteral("command ") + name);
    commands_.emplace(name, std::move(command));
}

bool FormCatalog::hasCommand(const QString& name) const { return commands_.contains(name); }

bool FormCatalog::run(const QString& name, Context& context, QWidget* mainWindow) const {
    const auto it = commands_.constFind(name);
    if (it == commands_.cend()) return false;
    (*it)(context, mainWindow);
    return true;
}

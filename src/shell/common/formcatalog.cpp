#include "shell/common/formcatalog.h"

void FormCatalog::addClass(const QString& className, Factory factory) {
    classes_.insert(className, std::move(factory));
}

bool FormCatalog::hasClass(const QString& className) const { return classes_.contains(className); }

QWidget* FormCatalog::create(const QString& className, Context& context, QWidget* owner) const {
    const auto it = classes_.constFind(className);
    return it == classes_.cend() ? nullptr : (*it)(context, owner);
}

void FormCatalog::addLongLived(int order, const QString& instanceName, Factory factory) {
    longLived_[order] = {instanceName, std::move(factory)};
}

void FormCatalog::createLongLived(Context& context, QWidget* owner) {
    for (auto& [order, form] : longLived_) {
        if (instances_.value(form.name)) continue;
        QWidget* widget = form.factory(context, owner);
        if (widget && widget->objectName().isEmpty()) widget->setObjectName(form.name);
        instances_.insert(form.name, widget);
    }
}

QWidget* FormCatalog::instance(const QString& instanceName) const {
    return instances_.value(instanceName);
}

QStringList FormCatalog::longLivedOrder() const {
    QStringList names;
    for (const auto& [order, form] : longLived_) names << form.name;
    return names;
}

void FormCatalog::addCommand(const QString& name, Command command) {
    commands_.insert(name, std::move(command));
}

bool FormCatalog::hasCommand(const QString& name) const { return commands_.contains(name); }

bool FormCatalog::run(const QString& name, Context& context, QWidget* mainWindow) const {
    const auto it = commands_.constFind(name);
    if (it == commands_.cend()) return false;
    (*it)(context, mainWindow);
    return true;
}

#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>

struct Context;

// The forms the main window can open, registered by the subsystems that build them:
// classes created on demand (MDI children and modal dialogs), the long-lived forms
// created once at start-up in their fixed order, and commands run by name. A menu
// item whose form is not registered does nothing. Registering a class, an instance
// name, a start-up place or a command a second time is a programming error: it
// throws std::logic_error naming the duplicate, so it shows at the first start.
class FormCatalog {
  public:
    using Factory = std::function<QWidget*(Context&, QWidget* owner)>;
    using Command = std::function<void(Context&, QWidget* mainWindow)>;

    void addClass(const QString& className, Factory factory);
    bool hasClass(const QString& className) const;
    // Every registered class, in alphabetical order.
    QStringList classNames() const;
    // A new instance, or nullptr when the class is not registered.
    QWidget* create(const QString& className, Context& context, QWidget* owner) const;

    // A long-lived form: `order` is its place in the start-up order.
    void addLongLived(int order, const QString& instanceName, Factory factory);
    // Creates every registered long-lived form, in order.
    void createLongLived(Context& context, QWidget* owner);
    // The instance, or nullptr when it is not registered (or not created yet).
    QWidget* instance(const QString& instanceName) const;
    // The long-lived form as a T, or nullptr while it is not created (or already gone).
    // A name never registered, or a form that is not a T, is a programming error: it
    // throws std::logic_error naming the form, so a misspelt name shows at once.
    template <class T>
    T* instance(const QString& instanceName) const {
        QWidget* form = registeredInstance(instanceName);
        if (form == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(form);
        if (typed == nullptr) wrongType(instanceName);
        return typed;
    }
    QStringList longLivedOrder() const;

    void addCommand(const QString& name, Command command);
    bool hasCommand(const QString& name) const;
    // Runs the command; false when it is not registered.
    bool run(const QString& name, Context& context, QWidget* mainWindow) const;

  private:
    QWidget* registeredInstance(const QString& instanceName) const;
    [[noreturn]] static void wrongType(const QString& instanceName);

    struct LongLived {
        QString name;
        Factory factory;
    };
    QHash<QString, Factory> classes_;
    std::map<int, LongLived> longLived_;
    QHash<QString, QPointer<QWidget>> instances_;
    QHash<QString, Command> commands_;
};

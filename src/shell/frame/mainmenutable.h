#pragma once

#include <QList>
#include <QString>

// The main window's menus, pop-up menu and tool buttons as data: where each one sits,
// its caption, and how pressing it opens what it stands for.
namespace MainMenuTable {

enum class Opens {
    Menu,           // a top menu or submenu holding other entries
    Separator,      // a line between entries; in the tool bar, the start of its next row
    Child,          // MDI child by caption: an open one comes to the front, else a new one
    Modal,          // a new instance of the class, shown modally and freed
    Show,           // the long-lived instance, shown modelessly
    ShowModal,      // the long-lived instance, shown modally
    Command,        // a command of the catalogue, by the entry's own component name
    Clicks,         // presses another entry, so its rights and checks apply
    CloseWindow,    // closes the main window (with the close question)
    OpenShareFile,  // opens a file shipped with the program with the desktop
    DropDown,       // the tool button that drops the pop-up menu down
};

// Where entries sit, besides the top menus and submenus named by their components.
inline const QString kMenuBar = QStringLiteral("MainMenu1");
inline const QString kPopup = QStringLiteral("PopupMenu1");
inline const QString kToolBar = QStringLiteral("RzToolbar1");

struct Entry {
    QString component;  // the Qt object name ("N11", "RzToolButton4"); empty for separators
    QString caption;
    QString parent;  // kMenuBar, a menu's component, kPopup or kToolBar
    Opens opens;
    QString target;        // class, instance, pressed component or shipped file
    QString childCaption;  // the caption of an MDI child
    QString hint;          // tool buttons' hints
    QString shortcut;      // the top menus' short-cut keys
};

// Every entry, in the order it appears within its parent.
const QList<Entry>& entries();

// The entry of a component, or nullptr.
const Entry* find(const QString& component);

}  // namespace MainMenuTable

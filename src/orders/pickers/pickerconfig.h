#pragma once

#include <QString>
#include <optional>

#include "orders/pickers/pickerkind.h"

// One picker's captions, button names and catalogue, as the desk's pickers are laid
// out: one dialog class, configured from this table.
struct PickerConfig {
    PickerKind kind;
    QString className;       // Tyanse
    QString instanceName;    // yanse
    int startupOrder;        // place among the long-lived forms
    QString caption;         // window title
    QString listCaption;     // the group box around the list
    QString filterCaption;   // the group box around the filter edit
    QString filterLabel;     // a label before the filter edit; empty for none
    QString showAllButton;   // "显示全部"
    QString backButton;      // "上一步"; empty on the first picker
    QString settingsButton;  // "设置自动弹出界面"
    QString okButton;        // "确定" of the multi-pickers; empty otherwise
    bool multi = false;
    // The filter text is trimmed in place before the list is refilled.
    bool trimsFilter = false;
    // ChosenValue is emptied at every refill of the list, not only at every show.
    bool emptiesOnRefill = false;
    // Enter in the list takes the selected entry and closes, without writing the desk;
    // otherwise a single picker's Enter picks as a click does.
    bool enterPicks = false;
    std::optional<PickerKind> previous;
    // The launcher's message when the catalogue is empty.
    QString emptyCatalogueMessage;

    static const PickerConfig& of(PickerKind kind);
    static const PickerConfig* ofInstance(const QString& instanceName);
};

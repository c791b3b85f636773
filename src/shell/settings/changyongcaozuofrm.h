/*
 * Declares a dialog over a Context that edits the quick-receive presets through one row of
 * service, item and price line edits per preset, plus a radio group for the pick-up mode.
 */
#pragma once

#include <QDialog>
#include <array>

#include "shell/settings/quickreceivepresets.h"

class QLineEdit;
class RadioGroup;
struct Context;

// The ten quick-receive presets of the receiving desk and their pick-up mode.
class Tchangyongcaozuo : public QDialog {
    Q_OBJECT
  public:
    explicit Tchangyongcaozuo(Context& context, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct PresetEdits {
        QLineEdit* service;
        QLineEdit* item;
        QLineEdit* price;
    };

    void load();
    void save();

    Context& context_;
    std::array<PresetEdits, QuickReceivePresets::kCount> edits_{};
    RadioGroup* mode_;
};

#pragma once

#include <QDialog>
#include <functional>

class Desktop;
class Prompt;
class QLineEdit;

// The front end of a sheet import: the operator picks an .xls file and a sheet name
// and presses "开始导入"; the caller's import does the rows, then the form shows the
// caller's success text, refreshes the caller's list and closes.
class SheetImportForm : public QDialog {
    Q_OBJECT
  public:
    struct Setup {
        QString caption;
        QStringList instructions;
        QString successText;
        // Runs the import of (path, sheet name); throws to report a failure.
        std::function<void(const QString& path, const QString& sheet)> importSheet;
        std::function<void()> refresh;
        QString guidePath;  // the shipped guide to saving a newer workbook as .xls
    };

    SheetImportForm(Prompt& prompt, Desktop& desktop, Setup setup, QWidget* parent = nullptr);

    QLineEdit* pathEdit() const { return path_; }
    QLineEdit* sheetEdit() const { return sheet_; }

    void chooseFile();
    void startImport();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Prompt& prompt_;
    Desktop& desktop_;
    Setup setup_;
    QLineEdit* path_ = nullptr;
    QLineEdit* sheet_ = nullptr;
};

#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Every message box, question, input box and file dialog the program shows goes
// through this interface, so that services can ask and tests can answer.
class Prompt {
  public:
    enum class Icon { None, Information, Warning, Error, Question };

    struct FileDialog {
        QString caption;
        QString directory;
        QString fileName;     // preset file name
        QStringList filters;  // "BAK文件 (*.BAK)", ...
        int filterIndex = 0;  // in: preselected; out: the one chosen
        QString defaultSuffix;
        bool confirmOverwrite = true;
    };

    virtual ~Prompt() = default;

    virtual void message(const QString& caption, const QString& text, Icon icon) = 0;
    // OK and Cancel; true for OK.
    virtual bool okCancel(const QString& caption, const QString& text, Icon icon) = 0;
    // Yes and No; true for Yes.
    virtual bool yesNo(const QString& caption, const QString& text, Icon icon) = 0;
    // The "请输入" input box: Cancel returns the prefilled text, as typed answers do.
    virtual QString input(const QString& caption, const QString& label, const QString& prefill) = 0;
    // nullopt when the operator cancels.
    virtual std::optional<QString> saveFileName(FileDialog& dialog) = 0;
    virtual std::optional<QString> openFileName(FileDialog& dialog) = 0;

    // The window shown while a long action runs: it says what the program is doing
    // and stays until the object goes. The work calls step() as it goes on, which moves
    // the bar and keeps the windows painted; it shows no outcome of its own.
    class Progress {
      public:
        virtual ~Progress() = default;
        // `done` of `total`; a total of 0 when the amount is not known.
        virtual void step(qint64 done, qint64 total) {
            Q_UNUSED(done);
            Q_UNUSED(total);
        }
    };
    // Shows nothing here; the prompt on screen shows a progress window.
    virtual std::unique_ptr<Progress> progress(const QString& doing);

    // The plain error box of an unexpected failure: the application title as caption.
    void error(const QString& text);
};

// The application title, also the caption of the plain error box.
QString applicationTitle();

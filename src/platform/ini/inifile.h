#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A Windows-style ini file read into memory: sections and keys in their original
// order, keys and sections matched without regard to case, Chinese keys kept as they
// are. Written as UTF-8 through a temporary file; an old file in GBK is read too.
class IniFile {
  public:
    IniFile() = default;
    explicit IniFile(QString path);

    // The file at `path` as it is now: a missing file reads as empty; nothing when an
    // existing file cannot be read.
    static std::optional<IniFile> read(const QString& path);

    // Reads the file again; a missing file reads as empty. Returns false only when
    // an existing file cannot be read.
    bool load();
    // Writes the whole file atomically; false when it could not be written.
    bool save() const;

    QString path() const { return path_; }
    bool contains(const QString& section, const QString& key) const;
    // The value as stored, with blanks around it trimmed; `fallback` when missing.
    QString value(const QString& section, const QString& key, const QString& fallback) const;
    // Line breaks in the value are written as blanks.
    void setValue(const QString& section, const QString& key, const QString& value);

    // Parses ini text; exposed for tests and for reading text from elsewhere.
    void parse(const QString& text);
    QString toText() const;

    // Decodes file bytes: UTF-8 when valid (a BOM is dropped), else GBK.
    static QString decode(const QByteArray& bytes);

  private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
        QStringList leading;  // comment lines kept before the entries
    };
    const Entry* find(const QString& section, const QString& key) const;
    Section& sectionFor(const QString& name);

    QString path_;
    std::vector<Section> sections_;
};

/*
 * Reads, edits and writes an ini file held as an ordered list of sections, each with its entries
 * and the comment lines above it. load decodes the bytes and parse rebuilds the sections from
 * them. value, contains and setValue go through find or sectionFor, which match names without
 * regard to case, and toText and save write the whole list back.
 */
#include "platform/ini/inifile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

// The result of load is ignored here, so a file that cannot be read leaves the object empty.
IniFile::IniFile(QString path) : path_(std::move(path)) { load(); }

std::optional<IniFile> IniFile::read(const QString& path) {
    IniFile file;
    file.path_ = path;
    if (!file.load()) return std::nullopt;
    return file;
}

bool IniFile::load() {
    // Cleared first, so a missing or unreadable file keeps no sections from an earlier load.
    sections_.clear();
    QFile file(path_);
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) return false;
    parse(decode(file.readAll()));
    return true;
}

bool IniFile::save() const {
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(toText().toUtf8());
    // QSaveFile writes to a temporary file and replaces the target only on commit, whose result is
    // returned.
    return file.commit();
}

QString IniFile::decode(const QByteArray& bytes) {
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    // A stateless decoder over the whole buffer, so hasError reports any invalid sequence anywhere
    // in it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(data);
    if (!utf8.hasError()) return text;
    QStringDecoder gbk("GBK");
    // GBK is used only when Qt provides that codec; otherwise the local 8-bit encoding is used.
    if (gbk.isValid()) return gbk(data);
    return QString::fromLocal8Bit(data);
}

void IniFile::parse(const QString& text) {
    sections_.clear();
    Section* current = nullptr;
    QStringList pendingComments;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) continue;
        if (trimmed.startsWith(QLatin1Char(';'))) {
            // Comment lines wait here and are attached to the next section header; comments after
            // the last header are not kept.
            pendingComments << trimmed;
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // A repeated header, in any case, reopens the first section of that name, so its keys
            // join the earlier ones.
            current = &sectionFor(trimmed.mid(1, trimmed.size() - 2).trimmed());
            current->leading << pendingComments;
            pendingComments.clear();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines with no '=', with an empty key, or coming before any section are dropped.
        if (eq <= 0 || !current) continue;
        const QString key = line.left(eq).trimmed();
        // The value keeps its blanks as written; value() trims them when it is read.
        const QString value = line.mid(eq + 1);
        bool duplicate = false;
        for (Entry& e : current->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
                duplicate = true;
                break;  // Windows reads the first occurrence of a key.
            }
        if (!duplicate) current->entries.push_back({key, value});
    }
}

QString IniFile::toText() const {
    QString out;
    for (const Section& s : sections_) {
        for (const QString& c : s.leading) out += c + QLatin1Char('\n');
        out += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Entry& e : s.entries)
            out += e.key + QLatin1Char('=') + e.value + QLatin1Char('\n');
        out += QLatin1Char('\n');
    }
    return out;
}

const IniFile::Entry* IniFile::find(const QString& section, const QString& key) const {
    for (const Section& s : sections_) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0) continue;
        for (const Entry& e : s.entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) return &e;
    }
    return nullptr;
}

IniFile::Section& IniFile::sectionFor(const QString& name) {
    // Section names stay unique without regard to case, so find meets at most one matching
    // section.
    for (Section& s : sections_)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return s;
    sections_.push_back({name, {}, {}});
    return sections_.back();
}

bool IniFile::contains(const QString& section, const QString& key) const {
    return find(section, key) != nullptr;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
    const Entry* e = find(section, key);
    return e ? e->value.trimmed() : fallback;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& raw) {
    // A value is one line of the file: a line break pasted into a text (the scrolling
    // text, say) would otherwise cut the value short or start a key of its own.
    QString value = raw;
    // "\r\n" is replaced first, so a Windows line break becomes one blank rather than two.
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    Section& s = sectionFor(section);
    for (Entry& e : s.entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = value;
            return;
        }
    s.entries.push_back({key, value});
}

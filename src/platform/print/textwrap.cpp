#include "platform/print/textwrap.h"

#include "platform/print/printmetrics.h"

namespace TextWrap {

namespace {

// How good a place between two characters is for a line break.
enum class Break {
    Never,  // inside a run of digits and letters, or before a space
    Poor,   // before a closing mark or after an opening one: only to cut what is too wide
    Good,
};

bool inRun(QChar c) {
    if (c.unicode() < 128) return c.isLetterOrNumber() || QStringLiteral(".,:-/%").contains(c);
    return c.isLetter() && c.script() == QChar::Script_Latin;
}

bool closing(QChar c) { return QStringLiteral("，。、：；！？）》」』】”’,.:;!?)%").contains(c); }

bool opening(QChar c) { return QStringLiteral("（《「『【“‘(").contains(c); }

Break breakBefore(QChar before, QChar c) {
    // Spaces stay at the end of the line they follow.
    if (c.isSpace() || c.isLowSurrogate()) return Break::Never;
    if (before.isSpace()) return Break::Good;
    if (inRun(before) && inRun(c)) return Break::Never;
    if (closing(c) || opening(before)) return Break::Poor;
    return Break::Good;
}

// The text cut at every place at least as good as `level`; at Never, into characters.
QStringList pieces(const QString& text, Break level) {
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const Break b = breakBefore(text[i - 1], text[i]);
        const bool cut = level == Break::Never ? !text[i].isLowSurrogate() : int(b) >= int(level);
        if (!cut) continue;
        out << text.mid(start, i - start);
        start = i;
    }
    out << text.mid(start);
    return out;
}

QString trimmedRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace()) --end;
    return text.left(end);
}

// Fills lines one piece after the other, starting a new line where a piece no longer
// fits.
class Filler {
  public:
    Filler(qreal widthMm, const PrintMetrics& metrics) : width_(widthMm), metrics_(metrics) {}

    void add(const QString& piece, Break level) {
        if (fits(line_ + piece)) {
            line_ += piece;
            return;
        }
        // A piece too wide for any line is cut at the next weaker places, at last between
        // any two characters, and fills the current line first.
        if (!fits(piece) && level != Break::Never) {
            const Break weaker = level == Break::Good ? Break::Poor : Break::Never;
            for (const QString& part : pieces(piece, weaker)) add(part, weaker);
            return;
        }
        if (!trimmedRight(line_).isEmpty()) newLine();
        line_ += piece;
    }

    QStringList finish() {
        newLine();
        return lines_;
    }

  private:
    bool fits(const QString& text) const { return metrics_.widthMm(trimmedRight(text)) <= width_; }
    void newLine() {
        lines_ << trimmedRight(line_);
        line_.clear();
    }

    const qreal width_;
    const PrintMetrics& metrics_;
    QStringList lines_;
    QString line_;
};

}  // namespace

QStringList wrap(const QString& text, qreal widthMm, const PrintMetrics& metrics) {
    QStringList lines;
    for (QString paragraph : text.split(QLatin1Char('\n'))) {
        paragraph.remove(QLatin1Char('\r'));
        if (metrics.widthMm(paragraph) <= widthMm) {
            lines << paragraph;
            continue;
        }
        Filler filler(widthMm, metrics);
        for (const QString& piece : pieces(paragraph, Break::Good)) filler.add(piece, Break::Good);
        lines << filler.finish();
    }
    return lines;
}

}  // namespace TextWrap

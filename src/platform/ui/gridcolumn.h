#pragma once

#include <QString>

// One column of a list window's grid: the SELECT column it shows, its title, how
// its cells read, and what its footer shows. A hidden column keeps its title but
// is neither shown nor exported.
struct GridColumn {
    enum class Kind { Text, Number, YesNo };
    enum class Footer { None, Text, Count, Sum };

    QString field;
    QString title;
    Kind kind = Kind::Text;
    Footer footer = Footer::None;
    QString footerText;  // for Footer::Text
    bool hidden = false;
    bool centred = false;  // cells and footer centred in the column
    // Names and remarks: the column narrowed first when a grid that fits its columns
    // to their content lacks the room (codes, numbers and dates keep theirs).
    bool freeText = false;
    int width = 0;  // pixels, set by the window; 0 leaves the view's own width

    // A centred column, as the report and record grids show theirs; the title is the
    // field's own name unless given.
    static GridColumn centredColumn(const char* field, const char* title = nullptr,
                                    Kind kind = Kind::Text, Footer footer = Footer::None,
                                    const char* footerText = "") {
        GridColumn c;
        c.field = QString::fromUtf8(field);
        c.title = title ? QString::fromUtf8(title) : c.field;
        c.kind = kind;
        c.footer = footer;
        c.footerText = QString::fromUtf8(footerText);
        c.centred = true;
        return c;
    }
};

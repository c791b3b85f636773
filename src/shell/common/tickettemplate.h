#pragma once

#include <QString>
#include <optional>

#include "platform/print/pagegeometry.h"

// One ticket layout of a printing form, picked by paper width and margin set: the
// standard set (4 mm left margin) or the narrow one (2 mm), on 58, 76, 80 or 120 mm
// roll paper, with the template's component name.
struct TicketTemplate {
    int widthMm = 76;
    bool standard = true;

    // The set and width the settings ask for; nullopt for a width outside the four.
    // A form without the 80 mm pair prints 80 mm on its 76 mm template.
    static std::optional<TicketTemplate> choose(const QString& width, const QString& margin,
                                                bool has80mm);

    // "RMReport2", "RMReport102", ...
    QString name() const;

    // The roll with 5 mm top margin; the left margin of the set, except that in the
    // standard set a 120 mm layout may keep a margin of its own. The narrow set is 2 mm
    // at every width.
    PageGeometry page(std::optional<qreal> standardLeft120Mm = std::nullopt, qreal rightMm = 5.5,
                      qreal bottomMm = 15) const;
};

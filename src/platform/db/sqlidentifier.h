#pragma once

#include <QString>

// A table, column or index name as SQL text: in double quotes, an embedded double
// quote doubled. Names come from the program's fixed lists, never from typed text.
inline QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

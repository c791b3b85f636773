/*
 * Flattens the placed texts page by page into one list.
 */
#include "platform/print/printlayout.h"

QStringList PrintLayout::texts() const {
    QStringList all;
    for (const LaidOutPage& page : pages)
        for (const PlacedText& text : page.texts) all.append(text.text);
    return all;
}

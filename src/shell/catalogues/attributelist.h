#pragma once

#include <QList>
#include <QString>

// One of the four word lists that describe a received item (colours, remarks and
// defects, brands, accessories): its table and every text its tab and add dialog show.
struct AttributeList {
    QString table;  // also the name column
    QString gridTitle;
    QString tabCaption;
    QString addButton;
    QString deleteOneButton;
    QString deleteAllButton;
    QString deleteOneQuestion;
    QString deleteAllQuestion;
    QString deleteAllDone;
    QString dialogCaption;
    QString nameLabel;
    QString emptyName;
    QString duplicate;
    QString saved;

    static const AttributeList& colours();
    static const AttributeList& defects();
    static const AttributeList& brands();
    static const AttributeList& accessories();
    // The four, in the order of the tabs.
    static QList<const AttributeList*> all();
};

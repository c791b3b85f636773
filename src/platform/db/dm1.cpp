/*
 * Constructs the data module around a connection of the given name.
 */
#include "platform/db/dm1.h"

TDM1::TDM1(QObject* parent, const QString& connectionName)
    : QObject(parent), connection_(connectionName) {
    setObjectName(QStringLiteral("DM1"));
}

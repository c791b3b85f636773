/*
 * Binds Qt variants onto raw SQLite statements by mapping each variant type to a SQLite storage
 * class. Nulls are tested first, then integers and booleans go as 64-bit integers, doubles as
 * reals, byte arrays as blobs, and anything else as UTF-8 text. isNullValue decides nullness type
 * by type before any of that dispatch, so a null text or an invalid date binds NULL rather than
 * some text.
 */
#include "platform/db/sqlitebinding.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QUuid>

namespace {

// The values Qt's driver binds as NULL: no value, a null of any type, and a null or
// invalid text, bytes, date, time or id that a variant holds.
bool isNullValue(const QVariant& value) {
    if (value.isNull()) return true;
    switch (value.typeId()) {
        case QMetaType::QString:
            // Only a null QString counts: an empty but non-null one falls through to the text
            // branch and binds ''.
            return static_cast<const QString*>(value.constData())->isNull();
        case QMetaType::QByteArray:
            return static_cast<const QByteArray*>(value.constData())->isNull();
        case QMetaType::QDateTime:
            return !static_cast<const QDateTime*>(value.constData())->isValid();
        case QMetaType::QDate:
            return static_cast<const QDate*>(value.constData())->isNull();
        case QMetaType::QTime:
            return !static_cast<const QTime*>(value.constData())->isValid();
        case QMetaType::QUuid:
            return static_cast<const QUuid*>(value.constData())->isNull();
        default:
            return false;
    }
}

}  // namespace

int bindSqliteValue(sqlite3_stmt* statement, int place, const QVariant& value) {
    // Checked before the type switch, so an invalid date or time never reaches the text conversion
    // below.
    if (isNullValue(value)) return sqlite3_bind_null(statement, place);
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            // A bool binds as 0 or 1, matching how Yes/No values are stored.
            return sqlite3_bind_int64(statement, place, value.toLongLong());
        case QMetaType::Double:
            return sqlite3_bind_double(statement, place, value.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because
            // `bytes` is destroyed when this block ends.
            return sqlite3_bind_blob64(statement, place, bytes.constData(),
                                       sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        }
        default: {
            // Any other value as its text, an unsigned 64-bit number too.
            QString text;
            if (value.typeId() == QMetaType::QDateTime)
                text = value.toDateTime().toString(Qt::ISODateWithMs);
            else if (value.typeId() == QMetaType::QTime)
                text = value.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
            else
                text = value.toString();
            const QByteArray utf8 = text.toUtf8();
            // The length is counted in UTF-8 bytes rather than QString characters; a Han character
            // counts three.
            return sqlite3_bind_text64(statement, place, utf8.constData(),
                                       sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    }
}

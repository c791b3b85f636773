#pragma once

#include <QString>
#include <filesystem>

// A reading statement that reads `table` (its first row is the table's count) and then
// runs until it is stopped, holding its read of the database all the while.
inline QString endlessRead(const QString& table) {
    return QStringLiteral(
               "SELECT count(*) FROM \"%1\" UNION ALL SELECT x FROM (WITH RECURSIVE c(x) AS "
               "(SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c WHERE x < 0)")
        .arg(table);
}

// The files the process has open.
inline int openFileCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

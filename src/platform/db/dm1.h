#pragma once

#include <QObject>

#include "platform/db/connection.h"

// The data module: owns the program's one connection, ADOConnection1, for the whole
// run. Windows do not share queries through it; each builds its own statements on
// this connection.
class TDM1 : public QObject {
    Q_OBJECT
  public:
    explicit TDM1(QObject* parent = nullptr,
                  const QString& connectionName = QStringLiteral("ADOConnection1"));

    Connection& ADOConnection1() { return connection_; }
    Connection& connection() { return connection_; }

  private:
    Connection connection_;
};

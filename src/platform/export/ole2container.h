#pragma once

#include <QByteArray>
#include <QString>

// An OLE2 compound file holding one stream (libgsf writes the container).
namespace Ole2Container {

// Throws std::runtime_error when libgsf fails.
QByteArray withStream(const QString& streamName, const QByteArray& stream);

}  // namespace Ole2Container

#include "platform/db/tx.h"

Tx::Tx(Connection& connection) : connection_(connection) { connection_.beginImmediate(); }

Tx::~Tx() {
    if (!committed_) connection_.rollbackTransaction();
}

void Tx::commit() {
    try {
        connection_.commitTransaction();
    } catch (...) {
        connection_.rollbackTransaction();
        throw;
    }
    committed_ = true;
}

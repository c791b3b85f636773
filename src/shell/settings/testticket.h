#pragma once

#include "platform/print/printdocument.h"
#include "shell/common/tickettemplate.h"

// The test ticket "小票打印测试": one line telling that a printer of the template's
// width prints, on each of the eight templates.
class TestTicket {
  public:
    static PrintDocument document(const TicketTemplate& ticket);
};

#pragma once

#include "platform/print/printlayout.h"

class QPainter;

// Draws one laid-out page with a painter whose device has the page's size, converting
// millimetres to the device's own dots.
class PagePainter {
  public:
    static void paint(QPainter& painter, const LaidOutPage& page);
};

#pragma once

class QPoint;
class QWidget;

// Fitting a top-level window to the part of its screen that windows may use (the
// screen less its task bars and panels).
namespace ScreenArea {

// Places the window's frame at `offset` from the top left of its screen's available
// area and sizes it to reach that area's right and bottom edges, so that a larger
// screen gives it more room; it never becomes smaller than its minimum size. Until the
// window system has framed the window, a title bar of the style's height is assumed.
void fill(QWidget& window, const QPoint& offset);

// Places the window so that its frame stands in the middle of its screen's available
// area, as the window is sized now; framed or not, as fill() takes the frame.
void centre(QWidget& window);

}  // namespace ScreenArea

#pragma once

class QApplication;
class QWidget;

// Room for a window's caption: the window system draws the caption in the title bar
// between the window's icon and its buttons, and cuts it short in a window narrower
// than that.
namespace CaptionRoom {

// The width the window needs for its whole caption, icon and buttons in its title
// bar (never more than its screen's width).
int widthFor(const QWidget& window);

// From now on every dialog of the application is at least as wide as its caption
// needs when it shows or its caption changes; a dialog of a fixed width stays as it
// is, and a message box sizes itself for its caption already.
void install(QApplication& app);

}  // namespace CaptionRoom

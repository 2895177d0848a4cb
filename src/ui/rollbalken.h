#pragma once
// The scroll bar under the editors' graphs. Qt's Fusion style draws a
// scroll bar's groove and handle anew on every repaint, which for a bar as
// wide as a graph takes about a third of a millisecond (mostly handing
// small fills to Qt's paint threads and waiting for them), and every zoom
// and scroll repaints the bar. This bar keeps the style's own pictures of
// its groove and of its handle and puts them down again while their size
// and state stay the same: the same pixels, drawn some twenty times
// faster. Under another style it draws as that style does.

#include <Qt>

class QScrollBar;
class QWidget;

namespace ui {

QScrollBar *NeuerRollbalken(Qt::Orientation richtung, QWidget *parent);

} // namespace ui

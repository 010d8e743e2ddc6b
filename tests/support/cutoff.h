#pragma once
// What a window cuts off: texts that need more room than their control has,
// and controls that reach out of their parent's visible rect. For any window,
// in any language and at any font size; it reads what is shown, so the window
// should be shown (or at least laid out) at the size to check.

#include <QStringList>

class QWidget;

namespace ruz::test {

// One line per cut: where (object names from the window down), the text, and
// the room needed and had. Looked at: labels, buttons, check boxes, radio
// buttons, group box titles, the column titles of grids, the boxes typed
// into (line edits, combo boxes: high enough for a line of their font), and
// every visible control's place in its parent. Hidden controls are left out; the insides of
// scrolled views, combo boxes and tool bars are theirs.
QStringList cutOffTexts(QWidget* window);

}  // namespace ruz::test

#pragma once
// The looks the windows give their texts and boxes, each written once: a
// window names the look it wants (`setStyleSheet(ui::looks::heading())`), so
// one look is spelt one way and can be changed in one place.

#include <QString>

class QColor;

namespace ruz::ui::looks {

// A flat button's frame while it has the keyboard focus.
QString focusFrame();
// The detail window's caption line, white on navy (it has no title bar).
QString captionBar();
// A heading or a figure that matters: bold navy (the status views' heading,
// the score counters, the award window's class line).
QString heading();
// tablemend's invitation: navy, not bold.
QString invitation();
// Bold text, no colour of its own (the status views' RUZ).
QString bold();
// What can be clicked, and a contact the mouse is over: blue.
QString clickable();
// The contact line while the mouse is elsewhere: black.
QString resting();
// The program's name in the about window: large, bold, blue.
QString programName();
// An outcome told beside the fields: bold green (a change was saved).
QString verdictGood();
// An outcome that asks for attention: bold red (NEW RUZ, already confirmed, unknown RUZ).
QString verdict();
// What to do next: bold blue ("Press 'Return' to add").
QString prompt();
// A notice the user must read before going on: bold dark red (the user-data window).
QString notice();
// The step a long run is at: blue.
QString progressStep();
// A percentage beside the counts: bold maroon.
QString percentage();
// A marker that stands in for nothing: grey.
QString faint();
// A search box that is switched off, and one that takes typing.
QString searchBoxOff();
QString searchBoxOn();
// A district window's group of QSOs: bold red title.
QString districtGroup();
// The frame of a DOK's status on the maps and in their legend.
QString statusFrame(const QColor& colour);
// The overview's title over the picture.
QString mapTitle();

}  // namespace ruz::ui::looks

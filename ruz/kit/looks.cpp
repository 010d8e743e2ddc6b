/*
 * Returns Qt style sheet text for the windows' labels, boxes and buttons; nothing is stored or
 * applied here. Most looks are bare declarations, which Qt applies to the widget they are set on
 * and also to its children. Those with a selector reach only widgets of the named class.
 */
#include "looks.h"

#include <QColor>

namespace ruz::ui::looks {

// palette(highlight) follows the user's colour scheme, and the :focus state drops the frame again
// when the focus leaves.
QString focusFrame()
{
    return QStringLiteral("QPushButton:focus { border: 1px solid palette(highlight); border-radius: 3px; }");
}
QString captionBar()
{
    return QStringLiteral("background: navy; color: white; font-weight: bold; padding: 1px 4px;");
}
QString heading()
{
    return QStringLiteral("color: navy; font-weight: bold;");
}
QString invitation()
{
    return QStringLiteral("color: navy;");
}
QString bold()
{
    return QStringLiteral("font-weight: bold;");
}
QString clickable()
{
    return QStringLiteral("color: blue;");
}
QString resting()
{
    return QStringLiteral("color: black;");
}
QString programName()
{
    return QStringLiteral("color: blue; font-size: 22pt; font-weight: bold;");
}
QString verdictGood()
{
    return QStringLiteral("color: green; font-weight: bold;");
}
QString verdict()
{
    return QStringLiteral("color: #c00000; font-weight: bold;");
}
QString prompt()
{
    return QStringLiteral("color: #0000c0; font-weight: bold;");
}
QString notice()
{
    return QStringLiteral("color: #b01010; font-weight: bold;");
}
QString progressStep()
{
    return QStringLiteral("color: #0000c0;");
}
QString percentage()
{
    return QStringLiteral("color: maroon; font-weight: bold;");
}
QString faint()
{
    return QStringLiteral("color: grey;");
}
QString searchBoxOff()
{
    return QStringLiteral("background: #c0c0c0;");
}
QString searchBoxOn()
{
    return QStringLiteral("background: #ffffff;");
}
QString districtGroup()
{
    return QStringLiteral("QGroupBox { font-weight: bold; color: rgb(200, 0, 0); }");
}
// name() gives "#rrggbb", so pure red yields "border: 2px solid #ff0000;" and any transparency of
// the colour is dropped.
QString statusFrame(const QColor& colour)
{
    return QStringLiteral("border: 2px solid %1;").arg(colour.name());
}
// The transparent background lets the picture show behind the letters.
QString mapTitle()
{
    return QStringLiteral("color: rgb(60, 50, 80); background: transparent;");
}

}  // namespace ruz::ui::looks

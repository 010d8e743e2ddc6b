#include "accessibility.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QTextDocumentFragment>

namespace ruz::ui {

namespace {

// A widget's role of our own, read by ownRoles() when a screen reader first asks for the widget.
const char* const roleProperty = "ruzAccessibleRole";
// The name nameControlsByTheirLabels() gave: given anew when the label's text changed, never over a window's own.
const char* const nameFromLabelProperty = "ruzNameFromLabel";

ScreenReaderListener& listener()
{
    static ScreenReaderListener listening;
    return listening;
}

class OwnRole : public QAccessibleWidget {
public:
    OwnRole(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text kind) const override
    {
        // A label told as a notification says its text, as Qt's own label does.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const auto* label = qobject_cast<const QLabel*>(widget()))
                return spokenText(label->text());
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* ownRoles(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(roleProperty);
    if (!role.isValid())
        return nullptr;
    return new OwnRole(static_cast<QWidget*>(object), static_cast<QAccessible::Role>(role.toInt()));
}

// Names a window's controls each time it shows: its labels are set by then.
class WindowDescriber : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            nameControlsByTheirLabels(*static_cast<QWidget*>(watched));
        return false;
    }
};

// Tells screen readers a label's text as it shows (Qt tells them itself when the text of a shown label changes).
class Announcer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            QAccessibleEvent changed(watched, QAccessible::NameChanged);
            tellScreenReaders(changed);
        }
        return false;
    }
};

}  // namespace

void describeWindowsForScreenReaders(QApplication& application)
{
    QAccessible::installFactory(ownRoles);
    application.installEventFilter(new WindowDescriber(&application));
}

QString spokenText(const QString& labelText)
{
    QString text = Qt::mightBeRichText(labelText) ? QTextDocumentFragment::fromHtml(labelText).toPlainText()
                                                  : labelText;
    // "&&" is a shown "&"; a single "&" marks the hot key.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove('&');
    text.replace(QChar(1), QChar('&'));
    return text.simplified();
}

void nameControlsByTheirLabels(QWidget& window)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (!buddy)
            continue;
        const QString name = spokenText(label->text());
        const bool ownName = !buddy->accessibleName().isEmpty()
                             && buddy->accessibleName() != buddy->property(nameFromLabelProperty).toString();
        if (ownName || name.isEmpty())
            continue;
        buddy->setAccessibleName(name);
        buddy->setProperty(nameFromLabelProperty, name);
    }
}

void announceChanges(QLabel& label)
{
    setAccessibleRole(label, QAccessible::Notification);
    label.installEventFilter(new Announcer(&label));
}

void tellScreenReaders(QAccessibleEvent& event)
{
    if (listener())
        listener()(event.object(), event.type());
    QAccessible::updateAccessibility(&event);
}

void listenInPlaceOfScreenReaders(ScreenReaderListener listening)
{
    listener() = std::move(listening);
}

void setAccessibleRole(QWidget& control, QAccessible::Role role)
{
    control.setProperty(roleProperty, static_cast<int>(role));
    // Qt may have made the control's interface already (setting a label's text
    // or a name does): it is made anew, with the role, when next asked for.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&control); made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace ruz::ui

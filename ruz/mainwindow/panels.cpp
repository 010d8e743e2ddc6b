#include "panels.h"

#include <QLabel>

namespace ruz {

namespace {

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

QLabel* message(QWidget* parent, const QString& name, const QString& text, const QString& colour, const QRect& place)
{
    QLabel* shown = label(parent, name, text, place);
    shown->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(colour));
    shown->hide();
    return shown;
}

}  // namespace

EntryPanel::EntryPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelEntry"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    label(this, QStringLiteral("LabelUTCcaption"), QStringLiteral("UTC"), {430, 8, 70, 18});
    labelUtc = label(this, QStringLiteral("LabelUTC"), QString(), {505, 8, 80, 18});
    label(this, QStringLiteral("LabelLOCcaption"), QStringLiteral("Local Time"), {430, 28, 70, 18});
    labelLocal = label(this, QStringLiteral("LabelLOC"), QString(), {505, 28, 80, 18});
    newRuz = message(this, QStringLiteral("LabelNew"), QStringLiteral("NEW RUZ"), "#c00000", {10, 378, 200, 20});
    confirmed = message(this, QStringLiteral("LabelConfirmed"), QStringLiteral("RUZ Already confirmed"), "#c00000",
                        {10, 378, 250, 20});
    unknownRuz = message(this, QStringLiteral("LabelUnknown"), QStringLiteral("This RUZ does not exists or typing error"),
                         "#c00000", {10, 378, 330, 20});
    pressReturn = message(this, QStringLiteral("LabelAdd"), QStringLiteral("(Press 'Return' to add)"), "#0000c0",
                          {345, 378, 200, 20});
}

StatusViewPanel::StatusViewPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelViews"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    all = label(this, QStringLiteral("all"), QString(), {10, 8, 120, 18});
}

}  // namespace ruz

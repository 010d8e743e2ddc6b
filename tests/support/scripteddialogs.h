#pragma once
// Dialogs for tests: questions are answered from a script, every text is kept.

#include "kit/dialogs.h"

#include <QList>
#include <QStringList>

namespace ruz::test {

class ScriptedDialogs : public ui::Dialogs {
public:
    struct Shown {
        ui::MessageKind kind;
        QString text;
        ui::Buttons buttons;
    };

    ScriptedDialogs() { Dialogs::setInstance(this); }
    ~ScriptedDialogs() override { Dialogs::setInstance(nullptr); }

    // The answers to give, in order; when they run out: Ok for a plain box, Closed for a question.
    void answer(ui::Answer next) { m_answers.append(next); }

    ui::Answer ask(ui::MessageKind kind, const QString& text, ui::Buttons buttons, QWidget* = nullptr) override
    {
        shown.append({kind, text, buttons});
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Closed;
    }

    QStringList texts() const
    {
        QStringList list;
        for (const Shown& box : shown)
            list << box.text;
        return list;
    }

    QList<Shown> shown;

private:
    QList<ui::Answer> m_answers;
};

}  // namespace ruz::test

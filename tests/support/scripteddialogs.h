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
        ui::Answer byDefault;  // the button Return would press
    };

    ScriptedDialogs() { Dialogs::setInstance(this); }
    ~ScriptedDialogs() override { Dialogs::setInstance(nullptr); }

    // The answers to give, in order; when they run out: Ok for a plain box, Closed for a question.
    void answer(ui::Answer next) { m_answers.append(next); }

    ui::Answer ask(ui::MessageKind kind, const QString& text, ui::Buttons buttons, QWidget* = nullptr,
                   std::optional<ui::Answer> byDefault = std::nullopt) override
    {
        shown.append({kind, text, buttons, byDefault.value_or(ui::usualDefault(buttons))});
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Closed;
    }

    // The files to choose, in order; when they run out the choice is cancelled.
    void chooseFile(const QString& path) { m_files.append(path); }

    QString chooseFile(ui::FileChoice choice, const QString& caption, const QString&, const QString&,
                       QWidget* = nullptr) override
    {
        fileChoices.append({choice, caption});
        return m_files.isEmpty() ? QString() : m_files.takeFirst();
    }

    QStringList texts() const
    {
        QStringList list;
        for (const Shown& box : shown)
            list << box.text;
        return list;
    }

    QList<Shown> shown;
    QList<std::pair<ui::FileChoice, QString>> fileChoices;  // with their captions

private:
    QList<ui::Answer> m_answers;
    QStringList m_files;
};

}  // namespace ruz::test

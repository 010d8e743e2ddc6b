#pragma once
// The warnings Qt gives while a QtWarnings lives, kept so that a test can
// fail on one (Qt says what went wrong inside it only on stderr).

#include <QMessageLogContext>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <cstdio>

namespace ruz::test {

class QtWarnings {
public:
    QtWarnings()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&QtWarnings::handle);
    }
    ~QtWarnings()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    // Warnings, criticals and fatals, in the order they came; not those of
    // the offscreen platform, which cannot do all a window system does.
    QStringList texts() const
    {
        QMutexLocker lock(&m_mutex);
        QStringList texts = m_texts;
        texts.removeIf(
            [](const QString& text) { return text.startsWith(QLatin1String("This plugin does not support")); });
        return texts;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        QtWarnings* current = s_current;
        if (!current)
            return;
        if (type != QtDebugMsg && type != QtInfoMsg) {
            QMutexLocker lock(&current->m_mutex);
            current->m_texts << text;
        }
        if (current->m_previous)
            current->m_previous(type, context, text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }

    inline static QtWarnings* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_texts;
};

}  // namespace ruz::test

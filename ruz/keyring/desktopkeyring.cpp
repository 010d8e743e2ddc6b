#include "desktopkeyring.h"

#include "passwordstore.h"

#ifdef RUZ_WITH_KEYRING
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>
#endif

namespace ruz {

#ifdef RUZ_WITH_KEYRING
namespace {

const QString service = QStringLiteral("RUZ");
// A keyring that is not there says so at once; this bounds one that hangs,
// and leaves time for an unlock prompt the keyring may show.
constexpr int answerWithinMs = 15000;

struct Outcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString why;
    QString text;
};

// Runs the job to its end or to the time limit. A job that outlives the wait
// deletes itself when it ends at last; nothing here is left for it to touch.
Outcome run(QKeychain::Job* job, bool readsText)
{
    Outcome outcome;
    QEventLoop loop;
    job->setAutoDelete(true);
    job->setInsecureFallback(false);  // never a password in the clear
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        outcome.finished = true;
        outcome.error = done->error();
        outcome.why = done->errorString();
        if (readsText)
            outcome.text = static_cast<QKeychain::ReadPasswordJob*>(done)->textData();
        loop.quit();
    });
    QTimer::singleShot(answerWithinMs, &loop, &QEventLoop::quit);
    job->start();
    if (!outcome.finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!outcome.finished)
        outcome.why = QCoreApplication::translate("ruz::DesktopKeyring", "no answer within %1 seconds")
                          .arg(answerWithinMs / 1000);
    else if (outcome.why.isEmpty() && outcome.error != QKeychain::NoError)
        outcome.why = QCoreApplication::translate("ruz::DesktopKeyring", "no keyring");
    return outcome;
}

class DesktopKeyring : public PasswordStore {
public:
    Reading read(const QString& key) override
    {
        auto* job = new QKeychain::ReadPasswordJob(service);
        job->setKey(key);
        const Outcome outcome = run(job, true);
        Reading reading;
        reading.reached = outcome.finished
                          && (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound);
        if (reading.reached && outcome.error == QKeychain::NoError)
            reading.password = outcome.text;
        if (!reading.reached)
            reading.why = outcome.why;
        return reading;
    }

    bool write(const QString& key, const QString& password, QString& why) override
    {
        auto* job = new QKeychain::WritePasswordJob(service);
        job->setKey(key);
        job->setTextData(password);
        const Outcome outcome = run(job, false);
        why = outcome.why;
        return outcome.finished && outcome.error == QKeychain::NoError;
    }

    bool remove(const QString& key, QString& why) override
    {
        auto* job = new QKeychain::DeletePasswordJob(service);
        job->setKey(key);
        const Outcome outcome = run(job, false);
        why = outcome.why;
        return outcome.finished && (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound);
    }
};

}  // namespace

void useDesktopKeyring()
{
    static DesktopKeyring keyring;
    setDesktopKeyring(&keyring);
}
#else
void useDesktopKeyring() {}
#endif

}  // namespace ruz

#pragma once
// A desktop keyring for tests: secrets in memory, answering or not as the test
// says. Given to common/ while it lives, in place of the real one.

#include "passwordstore.h"

#include <QString>
#include <map>

namespace ruz::test {

class FakeKeyring : public PasswordStore {
public:
    FakeKeyring() { setDesktopKeyring(this); }
    ~FakeKeyring() override { setDesktopKeyring(nullptr); }
    FakeKeyring(const FakeKeyring&) = delete;
    FakeKeyring& operator=(const FakeKeyring&) = delete;

    bool answers = true;
    std::map<QString, QString> secrets;
    static inline const QString silence = QStringLiteral("no answer from the test's keyring");

    Reading read(const QString& key) override
    {
        if (!answers)
            return {false, std::nullopt, silence};
        const auto found = secrets.find(key);
        return {true, found == secrets.end() ? std::nullopt : std::optional(found->second), {}};
    }
    bool write(const QString& key, const QString& password, QString& why) override
    {
        if (!answers) {
            why = silence;
            return false;
        }
        secrets[key] = password;
        return true;
    }
    bool remove(const QString& key, QString& why) override
    {
        if (!answers) {
            why = silence;
            return false;
        }
        secrets.erase(key);
        return true;
    }
};

}  // namespace ruz::test

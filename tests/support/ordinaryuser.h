#pragma once
// Tests run as root, who may write anywhere: permissions are tried through the
// eyes of an ordinary user (nobody).

#include <functional>

namespace ruz::test {

// Runs body in a child process, as nobody when the tests run as root, and
// returns its exit code: body's value, or 100 when the child could not become
// nobody, or -1 when it did not end normally.
int exitCodeAsOrdinaryUser(const std::function<int()>& body);

// For the child of a QProcess (setChildProcessModifier): becomes nobody when
// root, ends the child with 100 when it cannot.
void becomeOrdinaryUser();

}  // namespace ruz::test

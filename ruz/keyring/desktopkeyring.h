#pragma once
// The desktop keyring (the Secret Service, through QtKeychain) as the
// PasswordStore of common/passwordstore.h. Built only where QtKeychain is
// found (RUZ_WITH_KEYRING); elsewhere useDesktopKeyring gives none, and the
// password stays in ruz.ini.

namespace ruz {

// Gives the programs' keyring to common/ for as long as the program runs.
// Needs a QCoreApplication.
void useDesktopKeyring();

}  // namespace ruz

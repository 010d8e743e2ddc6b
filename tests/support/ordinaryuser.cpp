/*
 * Runs a test body in a forked child that drops root first and reports back through its exit
 * status.
 */
#include "ordinaryuser.h"

#include <sys/wait.h>
#include <unistd.h>

namespace ruz::test {

namespace {
constexpr uid_t nobody = 65534;
}

void becomeOrdinaryUser()
{
    // The group goes first, as setgid is refused once the user is no longer root.
    if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0))
        _exit(100);
}

int exitCodeAsOrdinaryUser(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        becomeOrdinaryUser();
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace ruz::test

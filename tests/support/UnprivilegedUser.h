#pragma once
// For as long as it lives, the process acts as the user "nobody", whose access the permission bits
// decide: the superuser reads and writes any file whatever its bits, so a test of a file the player
// may not read would prove nothing when the tests run as root, as CI runs them. Run as any other
// user, it changes nothing. The folder the test works in is opened to that user, since the
// superuser made it for itself alone.
#include <exception>
#include <pwd.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class UnprivilegedUser {
public:
    explicit UnprivilegedUser(const std::string& folder) {
        if (::geteuid() != 0)
            return;
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody)
            throw std::runtime_error("there is no user nobody to run as");
        // Only the effective ids change, so the saved ones give the superuser back at the end.
        if (::chmod(folder.c_str(), 0755) != 0 || ::setegid(nobody->pw_gid) != 0 ||
            ::seteuid(nobody->pw_uid) != 0)
            throw std::runtime_error("cannot act as the user nobody");
        m_dropped = true;
    }
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;
    ~UnprivilegedUser() {
        if (m_dropped && (::seteuid(0) != 0 || ::setegid(0) != 0))
            std::terminate();
    }

private:
    bool m_dropped = false;
};

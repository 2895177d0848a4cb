/*
 * Sorts a failed open of a serial device into a reason and builds the German text the user sees.
 * openReasonFromErrno maps errno values to reasons. On Linux, diagnoseOpenError opens the path
 * again itself. If that fails, the fresh errno decides the reason. If it now opens, the advisory
 * flock tells a lock apart from an unknown cause. For permission errors it also looks up the
 * device's group. Elsewhere only the caller's lock flag decides between Busy and Other.
 * openErrorText turns the result into the message.
 */
#include "device/open_error.h"

#include <cerrno>
#include <cstring>

#ifdef __linux__
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace device {

// Any errno not listed falls to Other, so the caller's or the system's own text is shown; 0 means
// no failure.
OpenReason openReasonFromErrno(int err) {
    switch (err) {
    case 0:
        return OpenReason::None;
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
        return OpenReason::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return OpenReason::NoPermission;
    case EBUSY:
    // EWOULDBLOCK is what a non-blocking lock attempt reports while another holder has the lock,
    // so it counts as busy.
    case EWOULDBLOCK:
        return OpenReason::Busy;
    default:
        return OpenReason::Other;
    }
}

#ifdef __linux__
namespace {

// Gives the group's name, or the numeric gid as text when the group database has no entry, or ""
// when stat fails.
std::string groupOf(const std::string &path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    if (const group *g = ::getgrgid(st.st_gid))
        return g->gr_name;
    return std::to_string(st.st_gid);
}

} // namespace

bool lockDevice(int fd) {
    // LOCK_NB makes the call return at once instead of waiting for the holder; the lock lasts as
    // long as the descriptor stays open.
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

OpenError diagnoseOpenError(const std::string &path, bool lockHeld, const std::string &systemText) {
    OpenError e;
    e.path = path;
    e.systemText = systemText;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved at once, before any other call can change it.
        const int err = errno;
        e.reason = openReasonFromErrno(err);
        // strerror fills in only for Other, and only when the caller supplied no system text.
        if (e.reason == OpenReason::Other && e.systemText.empty())
            e.systemText = std::strerror(err);
    } else {
        // It opens now: what stopped the first try was a lock.
        const bool frei = lockDevice(fd);
        ::close(fd);
        // A successful reopen means neither existence nor rights stopped the first try. If the
        // lock is taken now, or the library saw a lock, the reason is Busy; otherwise it is Other.
        e.reason = (!frei || lockHeld) ? OpenReason::Busy : OpenReason::Other;
    }
    // Only the NoPermission text names a group, so the lookup is skipped for other reasons.
    if (e.reason == OpenReason::NoPermission)
        e.group = groupOf(path);
    return e;
}
#else
bool lockDevice(int) {
    return true;
}

OpenError diagnoseOpenError(const std::string &path, bool lockHeld, const std::string &systemText) {
    OpenError e;
    e.path = path;
    e.systemText = systemText;
    e.reason = lockHeld ? OpenReason::Busy : OpenReason::Other;
    return e;
}
#endif

std::string lostDeviceText(const std::string &path) {
    return "Das Gerät " + path +
           " ist nicht mehr vorhanden (Adapter abgezogen oder Gerät ausgeschaltet). Die Schnittstelle wurde "
           "geschlossen.";
}

std::string openErrorText(const OpenError &error) {
    const std::string &p = error.path;
    switch (error.reason) {
    case OpenReason::None:
        return {};
    case OpenReason::NotFound:
        return p + ": Gerät nicht gefunden. Ist der Adapter eingesteckt und der Gerätepfad richtig?";
    case OpenReason::NoPermission: {
        // An empty or "root" group is replaced by "dialout" in the advice.
        const std::string gruppe = error.group.empty() || error.group == "root" ? "dialout" : error.group;
        return p + ": Zugriff verweigert. Unter Linux darf nur ein Mitglied der Gruppe „" + gruppe +
               "“, der das Gerät gehört, die Schnittstelle öffnen: den Benutzer in diese Gruppe aufnehmen "
               "(z.B. "
               "„sudo usermod -aG " +
               gruppe + " $USER“) und sich danach ab- und wieder anmelden.";
    }
    case OpenReason::Busy:
        return p + ": Die Schnittstelle ist belegt: ein anderes Programm hat sie bereits geöffnet.";
    case OpenReason::LineSettings:
        return p + ": Die Schnittstelle nimmt die Leitungseinstellungen (Baudrate, 7 Datenbits, ungerade "
                   "Parität, "
                   "1 Stoppbit) nicht an.";
    case OpenReason::Other:
        break;
    }
    // Other ends here: the system's words follow the path, or a generic phrase when there are
    // none.
    return p + ": " + (error.systemText.empty() ? std::string("Fehler beim Öffnen.") : error.systemText);
}

} // namespace device

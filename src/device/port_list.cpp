/*
 * Lists the serial devices for the device-path choice. serialDevices copies Qt's port information
 * into PortInfo records. listSerialDevices then names each device by a by-id link that resolves to
 * the same file, or else by the kernel path. It adds a description from maker, product and serial
 * number, and sorts the list by that name. All path resolution here passes an error code, so a
 * missing path yields a fallback instead of a filesystem exception.
 */
#include "device/port_list.h"

#include <QSerialPortInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace device {

namespace fs = std::filesystem;

namespace {

// When resolution fails (e.g. the path does not exist) the text is returned as given, so
// comparisons still work literally.
std::string kanonisch(const std::string &path) {
    std::error_code ec;
    const fs::path p = fs::canonical(path, ec);
    return ec ? path : p.string();
}

// The first link in byIdDir (by name) that leads to systemPath.
std::string stabilerName(const std::string &systemPath, const std::string &byIdDir) {
    std::error_code ec;
    std::vector<std::string> treffer;
    const std::string ziel = kanonisch(systemPath);
    // A missing byIdDir sets ec, the loop never runs, and the result is "".
    for (fs::directory_iterator it(byIdDir, ec), ende; !ec && it != ende; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_symlink(e2))
            continue;
        const fs::path p = fs::canonical(it->path(), e2);
        if (!e2 && p.string() == ziel)
            treffer.push_back(it->path().string());
    }
    if (treffer.empty())
        return {};
    // Several links can lead to one device; taking the smallest by name picks the same one
    // whatever the directory order.
    return *std::min_element(treffer.begin(), treffer.end());
}

std::string beschreibung(const PortInfo &info) {
    std::string text;
    auto anfuegen = [&text](const std::string &teil, const char *trenner) {
        if (teil.empty())
            return;
        if (!text.empty())
            text += trenner;
        text += teil;
    };
    // Example: maker "FTDI", product "FT232R USB UART", serial "A10K3" gives "FTDI FT232R USB
    // UART, Seriennummer A10K3"; a separator is only added after existing text, so a lone product
    // has no leading space.
    anfuegen(info.manufacturer, "");
    // The product name often repeats the maker's ("FTDI" "FT232R ...").
    if (info.product != info.manufacturer)
        anfuegen(info.product, " ");
    if (!info.serialNumber.empty())
        anfuegen("Seriennummer " + info.serialNumber, ", ");
    return text;
}

} // namespace

std::vector<SerialDevice> listSerialDevices(const std::vector<PortInfo> &ports, const std::string &byIdDir) {
    std::vector<SerialDevice> liste;
    for (const PortInfo &info : ports) {
        SerialDevice d;
        d.systemPath = info.systemPath;
        d.path = stabilerName(info.systemPath, byIdDir);
        if (d.path.empty())
            d.path = info.systemPath;
        d.description = beschreibung(info);
        liste.push_back(std::move(d));
    }
    // "/dev/serial/by-id/..." sorts before "/dev/ttyS0", since 's' < 't', so stable names come
    // first.
    std::sort(liste.begin(), liste.end(),
              [](const SerialDevice &a, const SerialDevice &b) { return a.path < b.path; });
    return liste;
}

std::vector<SerialDevice> serialDevices(const std::string &byIdDir) {
    std::vector<PortInfo> ports;
    for (const QSerialPortInfo &q : QSerialPortInfo::availablePorts())
        ports.push_back({q.systemLocation().toStdString(), q.manufacturer().toStdString(),
                         q.description().toStdString(), q.serialNumber().toStdString()});
    return listSerialDevices(ports, byIdDir);
}

const SerialDevice *findSerialDevice(const std::vector<SerialDevice> &devices, const std::string &path) {
    // An entry matches by its chosen name, by its kernel name or by the same resolved file, so any
    // link to the device finds it.
    const std::string ziel = kanonisch(path);
    for (const SerialDevice &d : devices)
        if (d.path == path || d.systemPath == path || kanonisch(d.systemPath) == ziel)
            return &d;
    return nullptr;
}

bool devicePresent(const std::string &path) {
#ifdef _WIN32
    // COMn names no file; whether it exists shows on opening.
    if (path.rfind("COM", 0) == 0)
        return true;
#endif
    std::error_code ec;
    // fs::exists follows links, so a dangling by-id link gives false; errors also give false.
    return fs::exists(path, ec);
}

} // namespace device

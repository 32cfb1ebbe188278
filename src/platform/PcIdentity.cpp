#include "platform/PcIdentity.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "data/NoteIdentity.h"
#include "platform/WinText.h"

namespace {

// The identity Windows gives the installation (the same for every user),
// "" when there is none.
std::string MachineGuid() {
    wchar_t value[128] = {};
    DWORD bytes = sizeof value;
    // The program is 64-bit: it reads the 64-bit view, where the key lives.
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", L"MachineGuid", RRF_RT_REG_SZ,
                       nullptr, value, &bytes) != ERROR_SUCCESS)
        return std::string();
    return TextOf(value);
}

// The computer's name as the process sees it (its environment's
// COMPUTERNAME, which Windows sets from the system), else as the system
// says.
std::string ComputerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 64] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"COMPUTERNAME", name, static_cast<DWORD>(std::size(name)));
    if (length > 0 && length < std::size(name)) return TextOf(name);
    DWORD size = static_cast<DWORD>(std::size(name));
    if (::GetComputerNameW(name, &size)) return TextOf(name);
    return std::string();
}

}  // namespace

CPcIdentity ThisPcIdentity() {
    CPcIdentity pc;
    pc.name = ComputerName();
    const std::string machine = MachineGuid();
    // Sixteen hexadecimal digits of both: two machines of one name, and two
    // names on one copied installation, stay apart.
    char id[17];
    std::snprintf(id, sizeof id, "%016llx",
                  static_cast<unsigned long long>(BytesHash(machine + "\n" + pc.name)));
    pc.id = id;
    return pc;
}

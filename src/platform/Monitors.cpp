/*
 * Both lists come from EnumDisplayMonitors, which calls a callback for each monitor; the callback
 * appends to the vector whose address travels in the LPARAM and returns TRUE so enumeration
 * continues.
 */
#include "platform/Monitors.h"

#include "platform/WinConvert.h"

#include <windows.h>

namespace {
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A monitor whose information cannot be read is left out, so the lists may differ in length.
    if (::GetMonitorInfoW(monitor, &info)) reinterpret_cast<std::vector<PvRect>*>(param)->push_back(ToPvRect(info.rcWork));
    return TRUE;
}

BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT rect, LPARAM param) {
    reinterpret_cast<std::vector<PvRect>*>(param)->push_back(ToPvRect(*rect));
    return TRUE;
}
}  // namespace

std::vector<PvRect> MonitorRects() {
    std::vector<PvRect> rects;
    ::EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&rects));
    return rects;
}

std::vector<PvRect> MonitorWorkAreas() {
    std::vector<PvRect> areas;
    ::EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

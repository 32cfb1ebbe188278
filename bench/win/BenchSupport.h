// What the benchmarks that watch Pinvane.exe from outside share: waiting
// while answering our own windows, another process's CPU time and visible
// windows, and the bodies users write on notes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

double Median(std::vector<double> v);

// Waits until `done` holds, dispatching our own windows' messages (our
// windows may own notes of another process).
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs, DWORD pollMs = 50);

// CPU time (user and system, milliseconds) of the host process whose
// command line names `marker`, read from the host's process table (Wine
// shows it as drive Z:); -1 when there is none. The system's own count for
// another process is not kept by every window system. With `firstThread`,
// only the process's first thread (a program's main thread under Wine).
double HostCpuMs(const std::string& marker, bool firstThread = false);

// Visible top-level windows of process `pid`.
int VisibleWindows(DWORD pid);

// The body of note `i`: 300 to 500 bytes of Japanese prose with line
// breaks in the files' code page, starting at a different character for
// each note.
std::string NoteBody(int i);

}  // namespace bench

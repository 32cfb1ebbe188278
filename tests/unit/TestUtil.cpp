/*
 * Implements the shared test helpers. TempDir makes a uniquely named folder under the system temp
 * path and removes it recursively when destroyed. IniLines builds file text in the code page with
 * the files' own line end. TraceCapture and FakeVolumeSerial install hooks for their lifetime and
 * remove them in their destructors. FakeVolumeSerial keeps its answer in file-scope globals, so
 * only one instance should be alive at a time.
 */
#include "TestUtil.h"

#include "data/CodePage.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>

namespace {
// Provide is a plain static function with no context, so it reads its answer from these globals; a
// second FakeVolumeSerial overwrites them.
std::uint32_t g_serial = 0;
bool g_available = false;
char g_lastDrive = 0;
}  // namespace

TempDir::TempDir() {
    // The counter keeps names distinct within one process even if random_device repeats a value.
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    m_path = std::filesystem::temp_directory_path() /
             ("pvtest-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

CWinInf TestWindow(PvHandle h, const std::string& exe, const std::string& title, const std::string& path) {
    CWinInf w;
    w.hWnd = h;
    w.exeName = exe;
    w.title = title;
    w.exePath = path;
    return w;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string IniLines(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* line : lines) {
        // Text that is valid UTF-8 is converted to the code page; anything else is taken as raw
        // code-page bytes.
        out += IsValidUtf8(line) ? CodePageOf(line) : std::string(line);
        out += "\r\r\n";
    }
    return out;
}

TraceCapture::TraceCapture() {
    // The sink is set before tracing is enabled, and the destructor undoes the two calls in
    // reverse order.
    TraceSetSink(&TraceCapture::Sink, this);
    TraceEnable(true);
}

TraceCapture::~TraceCapture() {
    TraceEnable(false);
    TraceSetSink(nullptr, nullptr);
}

void TraceCapture::Sink(const char* text, void* context) { static_cast<TraceCapture*>(context)->m_text += text; }

FakeVolumeSerial::FakeVolumeSerial(std::uint32_t serial, bool available) {
    g_serial = serial;
    g_available = available;
    // This is cleared so LastDrive shows only queries made while this instance is alive.
    g_lastDrive = 0;
    SetVolumeSerialProvider(&FakeVolumeSerial::Provide);
}

FakeVolumeSerial::~FakeVolumeSerial() { SetVolumeSerialProvider(nullptr); }

char FakeVolumeSerial::LastDrive() { return g_lastDrive; }

bool FakeVolumeSerial::Provide(char drive, std::uint32_t* serial) {
    // The drive is recorded even when the fake reports failure.
    g_lastDrive = drive;
    if (!g_available) return false;
    *serial = g_serial;
    return true;
}

CTackletData WordPadNote(const std::string& title, const std::string& body) {
    CTackletData n;
    n.TITLE = title;
    n.PART = title;
    n.EXENAME = "WORDPAD.EXE";
    n.TEXT = body;
    return n;
}

// Throw-time stack recording. Every C++ throw in the process passes through __cxa_throw; ours takes
// the raw return addresses (cheap: no names, no allocation beyond a fixed slot) and then hands over
// to the runtime's own. Names, files and lines are looked up only when a handler asks for the stack.
#include "platform/core/StackTrace.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QProcess>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>
#include <dlfcn.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include "platform/core/LazyLibrary.h"

namespace platform {

namespace {

// libdw, opened when the first stack is logged.
#define TABULIX_DW_FUNCTIONS(F) \
    F(dwfl_addrmodule)          \
    F(dwfl_begin)               \
    F(dwfl_end)                 \
    F(dwfl_lineinfo)            \
    F(dwfl_module_addrinfo)     \
    F(dwfl_linux_proc_find_elf) \
    F(dwfl_linux_proc_report)   \
    F(dwfl_module_getsrc)       \
    F(dwfl_report_begin)        \
    F(dwfl_report_end)          \
    F(dwfl_standard_find_debuginfo)

struct DwFunctions {
    TABULIX_DW_FUNCTIONS(TABULIX_LAZY_FUNCTION)
};

TABULIX_LAZY_LIBRARY("libdw.so.1", DwLibrary, DwFunctions, TABULIX_DW_FUNCTIONS, Dw)

constexpr int kMaxFrames = 64;
constexpr int kSlots = 16;  // exceptions in flight per thread (nested throws in handlers)

struct Record {
    const void* object = nullptr;
    int count = 0;
    void* frames[kMaxFrames];
};

struct ThreadRecords {
    Record ring[kSlots];
    int next = 0;
    int last = -1;
};

thread_local ThreadRecords records;
std::atomic<bool> tracking{true};

using CxaThrow = decltype(&abi::__cxa_throw);

CxaThrow RealThrow()
{
    static const CxaThrow real = reinterpret_cast<CxaThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
    return real;
}

// backtrace() loads the unwinder on its first call; do that before any exception is in flight.
const bool warmedUp = [] {
    void* frames[2];
    backtrace(frames, 2);
    RealThrow();
    return true;
}();

// How many of the innermost frames belong to the recording itself: everything up to and including
// the throw hook. Found by address, as compilers and sanitizers add or fold frames of their own.
int OwnFrames(void* const* frames, int count)
{
    const void* hook = reinterpret_cast<const void*>(&__cxxabiv1::__cxa_throw);
    for (int i = 0; i < count && i < 8; ++i) {
        Dl_info info{};
        if (dladdr(frames[i], &info) != 0 && info.dli_saddr == hook)
            return i + 1;
    }
    return 0;
}

__attribute__((noinline)) void RecordThrow(const void* object)
{
    ThreadRecords& r = records;
    Record& slot = r.ring[r.next];
    constexpr int kSpare = 8;  // room for the recording's own frames
    void* frames[kMaxFrames + kSpare];
    const int n = backtrace(frames, kMaxFrames + kSpare);
    const int own = OwnFrames(frames, n);
    slot.object = object;
    slot.count = std::min(n - own, kMaxFrames);
    std::memcpy(slot.frames, frames + own, sizeof(void*) * slot.count);
    r.last = r.next;
    r.next = (r.next + 1) % kSlots;
}

// The thrown object of the exception being handled (libstdc++ keeps it as exception_ptr's pointer).
const void* CurrentExceptionObject()
{
    static_assert(sizeof(std::exception_ptr) == sizeof(void*));
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return nullptr;
    const void* object = nullptr;
    std::memcpy(&object, static_cast<const void*>(&current), sizeof object);
    return object;
}

const Record* FindRecord()
{
    const ThreadRecords& r = records;
    if (r.last < 0 || !tracking.load(std::memory_order_relaxed))
        return nullptr;
    const void* object = CurrentExceptionObject();
    if (!object)
        return &r.ring[r.last];  // outside a handler: the last exception raised on this thread
    for (int i = 0; i < kSlots; ++i) {
        const Record& slot = r.ring[(r.last - i + kSlots) % kSlots];
        if (slot.count > 0 && slot.object == object)
            return &slot;
    }
    return nullptr;  // not thrown through the hook, or recorded while tracking was off
}

QString Demangle(const char* name)
{
    if (!name || !*name)
        return {};
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? QString::fromUtf8(demangled.get()) : QString::fromUtf8(name);
}

struct FrameInfo {
    quintptr address = 0;
    QString function;
    quintptr offset = 0;
    bool hasOffset = false;
    QString file;
    int line = 0;
    QString module;              // the module's file, for the line lookup
    quintptr moduleAddress = 0;  // the address as the module's debug information counts it
    quintptr lineOffset = 0;     // from the first instruction of the line shown
    bool hasLineOffset = false;
};

// Runs addr2line once per module for all its addresses; gives the function (for code inlined into
// it, the function it was inlined into), file and line. Without the tool or debug information the
// frames keep what the dynamic symbols told.
void LookUpLines(QList<FrameInfo>& frames)
{
    QHash<QString, QList<int>> byModule;
    for (int i = 0; i < frames.size(); ++i)
        if (!frames[i].module.isEmpty())
            byModule[frames[i].module].append(i);
    for (auto it = byModule.cbegin(); it != byModule.cend(); ++it) {
        QStringList args{QStringLiteral("-a"), QStringLiteral("-f"), QStringLiteral("-i"),
                         QStringLiteral("-C"), QStringLiteral("-e"), it.key()};
        for (int i : it.value())
            args.append(QStringLiteral("0x%1").arg(frames[i].moduleAddress, 0, 16));
        QProcess tool;
        tool.start(QStringLiteral("addr2line"), args, QIODevice::ReadOnly);
        if (!tool.waitForStarted(2000))
            return;
        if (!tool.waitForFinished(10000)) {
            tool.kill();
            tool.waitForFinished(1000);
            continue;
        }
        // Per address: "0x...", then pairs of function and "file:line", innermost inlined first.
        const QStringList out = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'));
        int k = -1;
        QString function, location;
        auto finish = [&] {
            if (k < 0 || k >= it.value().size())
                return;
            FrameInfo& f = frames[it.value()[k]];
            if (!function.isEmpty() && function != QLatin1String("??")) {
                if (f.function != function)
                    f.hasOffset = false;  // the nearest exported symbol was not this function
                f.function = function;
            }
            const qsizetype paren = location.indexOf(QLatin1String(" ("));  // "(discriminator n)"
            if (paren >= 0)
                location.truncate(paren);
            const qsizetype colon = location.lastIndexOf(QLatin1Char(':'));
            if (colon > 0 && !location.startsWith(QLatin1String("??"))) {
                const int line = location.mid(colon + 1).toInt();
                if (line > 0) {
                    f.file = location.left(colon).section(QLatin1Char('/'), -1);
                    f.line = line;
                }
            }
        };
        for (int j = 0; j < out.size(); ++j) {
            const QString& line = out[j];
            if (line.startsWith(QLatin1String("0x"))) {
                finish();
                ++k;
                function.clear();
                location.clear();
            } else if (j + 1 < out.size() && !line.isEmpty()) {
                function = line.trimmed();
                location = out[++j].trimmed();
            }
        }
        finish();
    }
}

// The program exports no symbols of its own: its functions and their offsets come from its symbol
// table. A name the line lookup gave wins; the offset counts only when it is that function's.
void FindSymbol(const DwFunctions& dw, Dwfl_Module* module, Dwarf_Addr call, FrameInfo& f)
{
    GElf_Off offset = 0;
    GElf_Sym symbol{};
    const char* name = dw.dwfl_module_addrinfo(module, call, &offset, &symbol, nullptr, nullptr, nullptr);
    if (!name)
        return;
    const QString function = Demangle(name);
    if (f.function.isEmpty())
        f.function = function;
    else if (f.function != function)
        return;
    f.offset = offset + 1;  // from the function's start to the return address
    f.hasOffset = true;
}

// The offset of each frame from the start of its line: the line table's row that holds the call.
// Only where that row is the line shown (code inlined from elsewhere has a row of its own line).
void LookUpLineStarts(QList<FrameInfo>& frames)
{
    // libdw is opened now, when the first stack is logged; without it the program's own frames keep
    // no offsets, and their names come from the line lookup alone.
    if (!DwLibrary().Load())
        return;
    const DwFunctions& dw = Dw();
    static const Dwfl_Callbacks callbacks = {dw.dwfl_linux_proc_find_elf, dw.dwfl_standard_find_debuginfo, nullptr,
                                             nullptr};
    std::unique_ptr<Dwfl, decltype(&::dwfl_end)> dwfl(dw.dwfl_begin(&callbacks), dw.dwfl_end);
    if (!dwfl)
        return;
    dw.dwfl_report_begin(dwfl.get());
    const int reported = dw.dwfl_linux_proc_report(dwfl.get(), getpid());
    if (dw.dwfl_report_end(dwfl.get(), nullptr, nullptr) != 0 || reported != 0)
        return;
    for (FrameInfo& f : frames) {
        const Dwarf_Addr call = f.address - 1;
        Dwfl_Module* module = dw.dwfl_addrmodule(dwfl.get(), call);
        if (module && !f.hasOffset)
            FindSymbol(dw, module, call, f);
        if (f.line <= 0)
            continue;
        Dwfl_Line* row = module ? dw.dwfl_module_getsrc(module, call) : nullptr;
        Dwarf_Addr start = 0;
        int line = 0;
        const char* file = row ? dw.dwfl_lineinfo(row, &start, &line, nullptr, nullptr, nullptr) : nullptr;
        if (!file || line != f.line || QString::fromUtf8(file).section(QLatin1Char('/'), -1) != f.file || start > call)
            continue;
        f.lineOffset = f.address - start;
        f.hasLineOffset = true;
    }
}

// The running program's file (the tool runs in another process, so not "/proc/self/exe").
QString ProgramFile()
{
    static const QString file = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return file;
}

// Lines already looked up, by address: a place that raises again costs no further tool run.
void LookUpLinesCached(QList<FrameInfo>& frames)
{
    static QMutex mutex;
    static QHash<quintptr, FrameInfo> known;
    QMutexLocker lock(&mutex);
    QList<int> asked;
    for (int i = 0; i < frames.size(); ++i) {
        FrameInfo& f = frames[i];
        if (f.module.isEmpty())
            continue;
        const auto it = known.constFind(f.address);
        if (it != known.cend())
            f = *it;
        else
            asked.append(i);
    }
    if (asked.isEmpty())
        return;
    QList<FrameInfo> lookup;
    for (int i : asked)
        lookup.append(frames[i]);
    LookUpLines(lookup);
    LookUpLineStarts(lookup);
    for (int k = 0; k < asked.size(); ++k) {
        frames[asked[k]] = lookup[k];
        if (known.size() < 4096)
            known.insert(lookup[k].address, lookup[k]);
    }
}

bool IsSystemModule(const QString& path)
{
    return path.startsWith(QLatin1String("/lib")) || path.startsWith(QLatin1String("/usr/lib"));
}

QStringList Format(const Record& record)
{
    QList<FrameInfo> frames;
    for (int i = 0; i < record.count; ++i) {
        FrameInfo f;
        f.address = reinterpret_cast<quintptr>(record.frames[i]);
        // A return address points after the call; look up the call itself.
        const void* lookup = reinterpret_cast<const void*>(f.address - 1);
        Dl_info info{};
        link_map* map = nullptr;
        if (dladdr1(lookup, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) != 0) {
            if (info.dli_sname && info.dli_saddr) {
                f.function = Demangle(info.dli_sname);
                f.offset = f.address - reinterpret_cast<quintptr>(info.dli_saddr);
                f.hasOffset = true;
            }
            if (map) {
                const QString name = map->l_name && *map->l_name ? QString::fromLocal8Bit(map->l_name) : ProgramFile();
                if (!IsSystemModule(name)) {
                    f.module = name;
                    f.moduleAddress = f.address - 1 - map->l_addr;
                }
            }
        }
        frames.append(f);
    }
    LookUpLinesCached(frames);

    QStringList lines;
    for (const FrameInfo& f : frames) {
        QString line = QStringLiteral("[%1]").arg(f.address, 16, 16, QLatin1Char('0')).toUpper();
        if (!f.function.isEmpty())
            line += QLatin1Char(' ') + f.function;
        if (f.line > 0)
            line += QStringLiteral(" (%1:%2)").arg(f.file).arg(f.line);
        if (f.hasOffset)
            line += QStringLiteral(" + $") + QString::number(f.offset, 16).toUpper();
        if (f.hasOffset && f.hasLineOffset)  // the second offset reads as the line's only after the first
            line += QStringLiteral(" + $") + QString::number(f.lineOffset, 16).toUpper();
        lines.append(line);
    }
    return lines;
}

}  // namespace

QStringList CurrentExceptionStack()
{
    const Record* record = FindRecord();
    return record ? Format(*record) : QStringList();
}

void SetExceptionStackTracking(bool on) { tracking.store(on, std::memory_order_relaxed); }

}  // namespace platform

// The hook. Defined and exported by the program, it takes the place of the C++ runtime's
// __cxa_throw for the program and every library it loads.
namespace __cxxabiv1 {
extern "C" void __cxa_throw(void* object, std::type_info* type, void(_GLIBCXX_CDTOR_CALLABI* destructor)(void*))
{
    if (platform::tracking.load(std::memory_order_relaxed))
        platform::RecordThrow(object);
    platform::RealThrow()(object, type, destructor);
    std::abort();  // the runtime's __cxa_throw does not return
}
}  // namespace __cxxabiv1

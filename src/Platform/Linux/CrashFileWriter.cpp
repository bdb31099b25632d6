#include "Platform/Linux/CrashFileWriter.h"

#include "Platform/Files.h"
#include "Platform/Linux/XdgStandardPaths.h"
#include "Platform/Logger.h"
#include "Platform/Utf8.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <elf.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <string>
#include <string_view>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <typeinfo>
#include <ucontext.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

const Logger& crashLog() {
    static const Logger logger("com.tavrin.zodiz", "App");
    return logger;
}

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kMaxFrames = 128;
constexpr std::size_t kMaxImages = 1024;
// Enough for the alternate stack's frames of the handler and the unwinder,
// whatever the system's minimum.
constexpr std::size_t kAltStackBytes = 64 * 1024;
// Texts from outside (versions, the system's line) are clipped so that one
// odd value cannot make the header unreasonably long.
constexpr std::size_t kMaxFieldBytes = 256;

// Text built in place in a buffer of fixed size. What does not fit is
// dropped rather than written past the end, and nothing allocates, so the
// handler may use it.
class FixedText final {
public:
    FixedText(char* data, std::size_t capacity) : data_(data), capacity_(capacity) {}
    void push_back(char c) {
        if (size_ < capacity_) {
            data_[size_++] = c;
        }
    }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    void clear() { size_ = 0; }

private:
    char* data_;
    std::size_t capacity_;
    std::size_t size_ = 0;
};

// The formatting helpers are templates over std::string (at install) and
// FixedText (in the handler): one way of writing each value for both.
template <class Out> void put(Out& out, std::string_view text) {
    for (const char c : text) {
        out.push_back(c);
    }
}

// A C string, read up to its end here rather than measured first.
template <class Out> void putC(Out& out, const char* text) {
    for (; *text != '\0'; ++text) {
        out.push_back(*text);
    }
}

template <class Out> void putUnsigned(Out& out, std::uint64_t value, int width = 1) {
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int pad = count; pad < width; ++pad) {
        out.push_back('0');
    }
    while (count > 0) {
        out.push_back(digits[--count]);
    }
}

template <class Out> void putSigned(Out& out, std::int64_t value) {
    if (value < 0) {
        out.push_back('-');
        putUnsigned(out, 0 - static_cast<std::uint64_t>(value));
    } else {
        putUnsigned(out, static_cast<std::uint64_t>(value));
    }
}

template <class Out> void putHexDigits(Out& out, std::uint64_t value, int digits, bool upper = false) {
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out.push_back(alphabet[(value >> shift) & 0xf]);
    }
}

// A JSON string with its quotes. Bytes above 0x7f pass through: every
// caller hands in valid UTF-8 or plain ASCII.
template <class Out> void putJSONString(Out& out, std::string_view text) {
    out.push_back('"');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20) {
            put(out, "\\u00");
            putHexDigits(out, byte, 2);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

// A name the handler reads from the process (a thread's, an exception
// type's) may hold any bytes; JSON may not.
void copyAscii(char* to, std::size_t capacity, const char* from) {
    std::size_t i = 0;
    for (; from[i] != '\0' && i + 1 < capacity; ++i) {
        const auto byte = static_cast<unsigned char>(from[i]);
        to[i] = byte < 0x80 ? from[i] : '?';
    }
    to[i] = '\0';
}

// "YYYY-MM-DD HH:MM:SS.cc +0000", or the file name's "YYYY-MM-DD-HHMMSS".
// The civil date is computed by hand: gmtime may take a lock and read the
// time zone files, neither of which a signal handler may do.
template <class Out> void putUtc(Out& out, const timespec& when, bool forFileName) {
    std::int64_t days = when.tv_sec / 86400;
    std::int64_t secondOfDay = when.tv_sec % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    // Days since 1970-01-01 to a proleptic Gregorian date, counted in eras
    // of 400 years that begin on a 1 March.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<std::uint64_t>(days - era * 146097);
    const std::uint64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::uint64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::uint64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::uint64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const std::uint64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);

    putUnsigned(out, static_cast<std::uint64_t>(std::max<std::int64_t>(year, 0)), 4);
    out.push_back('-');
    putUnsigned(out, month, 2);
    out.push_back('-');
    putUnsigned(out, day, 2);
    out.push_back(forFileName ? '-' : ' ');
    const auto seconds = static_cast<std::uint64_t>(secondOfDay);
    putUnsigned(out, seconds / 3600, 2);
    if (!forFileName) {
        out.push_back(':');
    }
    putUnsigned(out, seconds / 60 % 60, 2);
    if (!forFileName) {
        out.push_back(':');
    }
    putUnsigned(out, seconds % 60, 2);
    if (!forFileName) {
        out.push_back('.');
        putUnsigned(out, static_cast<std::uint64_t>(when.tv_nsec / 10000000), 2);
        put(out, " +0000");
    }
}

const char* signalName(int signo) {
    switch (signo) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "SIGNAL";
    }
}

// strsignal is not safe in a handler (it may format into a static buffer
// under the locale); these are the texts the report readers know.
const char* signalIndicator(int signo) {
    switch (signo) {
    case SIGSEGV:
        return "Segmentation fault";
    case SIGBUS:
        return "Bus error";
    case SIGILL:
        return "Illegal instruction";
    case SIGFPE:
        return "Floating point exception";
    case SIGABRT:
        return "Abort trap";
    default:
        return "Signal";
    }
}

// The address range of one loaded image, as the handler looks frames up.
struct ImageRange {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
};

// All the handler reads, filled once at install and never freed: a crash
// during the exit's static destruction still finds it whole.
struct CrashState {
    int folder = -1;
    ImageRange images[kMaxImages];
    std::size_t imageCount = 0;
    // The header from "app_version" to its closing brace and line feed.
    const std::string* headerTail = nullptr;
    // The body's opening brace and the fields that never change.
    const std::string* bodyHead = nullptr;
    unsigned char spareIncident[16] = {};
    std::terminate_handler previousTerminate = nullptr;
    // Set by the terminate handler before it aborts.
    char exceptionType[256] = {};
    char scratch[24 * 1024] = {};
    void* frames[kMaxFrames] = {};
};

CrashState gState;
// 0: no crash yet, 1: a thread is writing, 2: the file is written.
std::atomic<int> gProgress{0};

// "Tavrin-<stamp>.ips", then "-2", "-3"… for crashes within one second.
// O_EXCL never reuses or follows what is already there.
int createCrashFile(const timespec& now) {
    for (unsigned attempt = 1; attempt < 100; ++attempt) {
        char nameBuffer[64];
        FixedText name(nameBuffer, sizeof nameBuffer - 1);
        put(name, "Tavrin-");
        putUtc(name, now, true);
        if (attempt > 1) {
            name.push_back('-');
            putUnsigned(name, attempt);
        }
        put(name, ".ips");
        nameBuffer[name.size()] = '\0';
        const int fd =
            ::openat(gState.folder, nameBuffer, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

std::uintptr_t faultingPc(void* context) {
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.pc);
#else
    static_cast<void>(context);
    return 0;
#endif
}

void putFrames(FixedText& out, void* context) {
    // backtrace was called once at install, so the unwinder is loaded and
    // this call does not reach the dynamic loader's allocation.
    const int count = ::backtrace(gState.frames, kMaxFrames);
    // The handler's own frames and the kernel's trampoline say nothing about
    // the crash: start at the frame the signal interrupted, when it is found.
    int first = 0;
    const std::uintptr_t interrupted = faultingPc(context);
    for (int i = 0; i < count && interrupted != 0; ++i) {
        if (reinterpret_cast<std::uintptr_t>(gState.frames[i]) == interrupted) {
            first = i;
            break;
        }
    }
    for (int i = first; i < count; ++i) {
        const auto pc = reinterpret_cast<std::uintptr_t>(gState.frames[i]);
        if (i > first) {
            out.push_back(',');
        }
        std::size_t image = 0;
        while (image < gState.imageCount &&
               (pc < gState.images[image].start || pc >= gState.images[image].end)) {
            ++image;
        }
        // A frame in code loaded after install (or in none) keeps its
        // absolute address and no image index, rather than a made-up one.
        if (image < gState.imageCount) {
            put(out, "{\"imageIndex\":");
            putUnsigned(out, image);
            put(out, ",\"imageOffset\":");
            putUnsigned(out, pc - gState.images[image].start);
        } else {
            put(out, "{\"imageOffset\":");
            putUnsigned(out, pc);
        }
        out.push_back('}');
    }
}

// Every call here is async-signal-safe: clock_gettime, getrandom, openat,
// write, close and prctl are plain system calls; backtrace is warmed at
// install; the rest is arithmetic into buffers that exist already.
void writeCrashFile(int signo, const siginfo_t* info, void* context) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const int fd = createCrashFile(now);
    if (fd < 0) {
        return;
    }

    unsigned char id[16];
    if (::getrandom(id, sizeof id, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof id)) {
        std::memcpy(id, gState.spareIncident, sizeof id);
    }
    // A random (version 4) UUID.
    id[6] = static_cast<unsigned char>((id[6] & 0x0f) | 0x40);
    id[8] = static_cast<unsigned char>((id[8] & 0x3f) | 0x80);

    FixedText out(gState.scratch, sizeof gState.scratch);
    put(out, R"({"app_name":"Tavrin","bug_type":"309","incident_id":")");
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out.push_back('-');
        }
        putHexDigits(out, id[i], 2, true);
    }
    put(out, R"(","timestamp":")");
    putUtc(out, now, false);
    put(out, "\",");
    files::writeAll(fd, std::string_view(out.data(), out.size()));
    files::writeAll(fd, *gState.headerTail);
    files::writeAll(fd, *gState.bodyHead);

    out.clear();
    put(out, R"("captureTime":")");
    putUtc(out, now, false);
    put(out, R"(","exception":{"codes":)");
    putSigned(out, info->si_code);
    put(out, R"(,"signal":")");
    putC(out, signalName(signo));
    put(out, R"(","type":")");
    putC(out, signalName(signo));
    out.push_back('"');
    if (signo != SIGABRT) {
        put(out, R"(,"address":"0x)");
        putHexDigits(out, reinterpret_cast<std::uintptr_t>(info->si_addr), 16);
        out.push_back('"');
    }
    if (signo == SIGABRT && gState.exceptionType[0] != '\0') {
        put(out, ",\"message\":");
        char message[sizeof gState.exceptionType + 40];
        FixedText text(message, sizeof message);
        put(text, "uncaught exception of type ");
        putC(text, gState.exceptionType);
        putJSONString(out, std::string_view(text.data(), text.size()));
    }
    put(out, R"(},"faultingThread":0,"termination":{"code":)");
    putUnsigned(out, static_cast<std::uint64_t>(signo));
    put(out, R"(,"indicator":")");
    putC(out, signalIndicator(signo));
    put(out, ": ");
    putUnsigned(out, static_cast<std::uint64_t>(signo));
    put(out, R"(","namespace":"SIGNAL"},"threads":[{"frames":[)");
    putFrames(out, context);
    put(out, R"(],"name":)");
    char rawName[17] = {};
    ::prctl(PR_GET_NAME, rawName, 0, 0, 0);
    char name[17];
    copyAscii(name, sizeof name, rawName);
    putJSONString(out, name);
    put(out, ",\"triggered\":true}]}\n");
    files::writeAll(fd, std::string_view(out.data(), out.size()));
    ::close(fd);
}

void handleCrash(int signo, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    int idle = 0;
    if (gProgress.compare_exchange_strong(idle, 1)) {
        writeCrashFile(signo, info, context);
        gProgress.store(2);
    } else {
        // Another thread crashed first and is writing: give it a moment
        // before this one ends the process under the default action.
        for (int i = 0; i < 30 && gProgress.load() != 2; ++i) {
            const timespec pause{0, 100 * 1000 * 1000};
            ::nanosleep(&pause, nullptr);
        }
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signo, &fallback, nullptr);
    // A signal that was sent (abort, kill) is sent again, and arrives as soon
    // as this handler returns; a fault is met again by the instruction that
    // made it, now under the default action. Either way the system ends the
    // process as it would have without us: same status, same core dump.
    if (info == nullptr || info->si_code <= 0) {
        ::raise(signo);
    }
    errno = savedErrno;
}

// Only the exception's type is noted: its name is a constant string of the
// runtime, while demangling it or asking what() would allocate or run code
// of the exception, both unsafe once the program is going down.
[[noreturn]] void noteEscapingException() {
    if (const std::type_info* type = abi::__cxa_current_exception_type(); type != nullptr) {
        copyAscii(gState.exceptionType, sizeof gState.exceptionType, type->name());
    }
    // The runtime's own handler still prints what escaped, then aborts.
    if (gState.previousTerminate != nullptr) {
        gState.previousTerminate();
    }
    std::abort();
}

// A text from outside, as the header may carry it: clipped on a character
// boundary, and ASCII only when it is not valid UTF-8.
std::string headerField(std::string_view text) {
    std::string value(text.substr(0, kMaxFieldBytes));
    if (text.size() > kMaxFieldBytes) {
        while (!value.empty() && (static_cast<unsigned char>(value.back()) & 0xc0) == 0x80) {
            value.pop_back();
        }
        if (!value.empty() && static_cast<unsigned char>(value.back()) >= 0xc0) {
            value.pop_back();
        }
    }
    if (!isValidUtf8(value)) {
        for (char& c : value) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                c = '?';
            }
        }
    }
    return value;
}

struct LoadedImage {
    std::string name;
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::string buildID;
};

std::string buildIDIn(std::uintptr_t address, std::size_t size) {
    std::size_t offset = 0;
    while (offset + sizeof(ElfW(Nhdr)) <= size) {
        const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(address + offset);
        const std::size_t nameAt = offset + sizeof(ElfW(Nhdr));
        const std::size_t descAt = nameAt + ((note->n_namesz + 3) & ~std::size_t{3});
        const std::size_t next = descAt + ((note->n_descsz + 3) & ~std::size_t{3});
        if (next > size) {
            break;
        }
        if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
            std::memcmp(reinterpret_cast<const char*>(address + nameAt), "GNU", 4) == 0) {
            std::string hex;
            const auto* bytes = reinterpret_cast<const unsigned char*>(address + descAt);
            for (std::size_t i = 0; i < note->n_descsz; ++i) {
                putHexDigits(hex, bytes[i], 2);
            }
            return hex;
        }
        offset = next;
    }
    return {};
}

std::string baseName(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string executableName() {
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? baseName(std::string_view(path, static_cast<std::size_t>(length))) : std::string();
}

int gatherImage(dl_phdr_info* info, std::size_t, void* data) {
    auto& images = *static_cast<std::vector<LoadedImage>*>(data);
    std::uintptr_t low = UINTPTR_MAX;
    std::uintptr_t high = 0;
    std::string buildID;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_LOAD) {
            low = std::min<std::uintptr_t>(low, segment.p_vaddr);
            high = std::max<std::uintptr_t>(high, segment.p_vaddr + segment.p_memsz);
        } else if (segment.p_type == PT_NOTE && buildID.empty()) {
            buildID = buildIDIn(info->dlpi_addr + segment.p_vaddr, segment.p_memsz);
        }
    }
    if (high > low) {
        // The loader names the program itself "", and every library by the
        // path it was found at; only the file's name goes into a report.
        const bool program = images.empty() && (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0');
        std::string name =
            program ? executableName() : baseName(info->dlpi_name != nullptr ? info->dlpi_name : "");
        images.push_back({headerField(name), info->dlpi_addr + low, info->dlpi_addr + high, buildID});
    }
    return images.size() < kMaxImages ? 0 : 1;
}

std::string cpuTypeOf(const std::string& machine) {
    if (machine == "x86_64") {
        return "X86-64";
    }
    if (machine == "aarch64") {
        return "ARM-64";
    }
    return machine;
}

// The folder and every missing parent, made 0700 (the XDG state folder is
// meant to be private too). An existing crash folder of ours is tightened;
// one of another user, or a link, is refused.
int openCrashFolder(const std::filesystem::path& folder) {
    if (!folder.is_absolute()) {
        crashLog().error("La carpeta de informes de fallos no es absoluta: %{private}s", folder.string());
        return -1;
    }
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            crashLog().error("No se pudo crear la carpeta de informes de fallos %{private}s: %{public}s",
                             partial.string(), std::string(std::strerror(errno)));
            return -1;
        }
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        crashLog().error("No se pudo abrir la carpeta de informes de fallos %{private}s: %{public}s",
                         folder.string(), std::string(std::strerror(errno)));
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) {
        crashLog().error("La carpeta de informes de fallos %{private}s no es del usuario", folder.string());
        ::close(fd);
        return -1;
    }
    if ((info.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
        crashLog().error("No se pudo restringir la carpeta de informes de fallos %{private}s: %{public}s",
                         folder.string(), std::string(std::strerror(errno)));
        ::close(fd);
        return -1;
    }
    return fd;
}

bool installOnce(const CrashFileWriter::Options& options) {
    gState.folder = openCrashFolder(options.folder);
    if (gState.folder < 0) {
        return false;
    }
    timespec launch{};
    ::clock_gettime(CLOCK_REALTIME, &launch);

    // The first backtrace loads the unwinder (dlopen, malloc): done here so
    // that the handler's call finds it loaded.
    void* warm[4];
    ::backtrace(warm, 4);

    utsname system{};
    const std::string machine = ::uname(&system) == 0 ? headerField(system.machine) : std::string("unknown");

    // Libraries opened later (plugins) are not listed; their frames keep
    // absolute addresses. Walking the loader's list in the handler would
    // take its lock, which the crashing thread may hold.
    std::vector<LoadedImage> images;
    ::dl_iterate_phdr(gatherImage, &images);

    std::string headerTail;
    put(headerTail, "\"app_version\":");
    putJSONString(headerTail, headerField(options.appVersion));
    put(headerTail, ",\"build_version\":");
    putJSONString(headerTail, headerField(options.buildVersion));
    put(headerTail, ",\"os_version\":");
    putJSONString(headerTail, headerField(options.operatingSystem));
    put(headerTail, ",\"slice_uuid\":");
    putJSONString(headerTail, images.empty() ? std::string() : images.front().buildID);
    put(headerTail, "}\n");

    std::string bodyHead;
    put(bodyHead, "{\"cpuType\":");
    putJSONString(bodyHead, cpuTypeOf(machine));
    put(bodyHead, ",\"osVersion\":{\"train\":");
    putJSONString(bodyHead, headerField(options.operatingSystem));
    // The program installs this at start, so its moment stands for the launch.
    put(bodyHead, "},\"procLaunch\":\"");
    putUtc(bodyHead, launch, false);
    put(bodyHead, "\",\"usedImages\":[");
    for (std::size_t i = 0; i < images.size(); ++i) {
        const LoadedImage& image = images[i];
        gState.images[i] = {image.start, image.end};
        put(bodyHead, i == 0 ? "{\"arch\":" : ",{\"arch\":");
        putJSONString(bodyHead, machine);
        put(bodyHead, ",\"base\":");
        putUnsigned(bodyHead, image.start);
        put(bodyHead, ",\"name\":");
        putJSONString(bodyHead, image.name);
        put(bodyHead, ",\"size\":");
        putUnsigned(bodyHead, image.end - image.start);
        if (!image.buildID.empty()) {
            put(bodyHead, ",\"uuid\":");
            putJSONString(bodyHead, image.buildID);
        }
        bodyHead.push_back('}');
    }
    gState.imageCount = images.size();
    put(bodyHead, "],");
    // Kept for the life of the process on purpose (see CrashState).
    gState.headerTail = new std::string(std::move(headerTail));
    gState.bodyHead = new std::string(std::move(bodyHead));

    if (::getrandom(gState.spareIncident, sizeof gState.spareIncident, 0) !=
        static_cast<ssize_t>(sizeof gState.spareIncident)) {
        // No entropy at all: an identifier unique enough for this one crash.
        const std::uint64_t seed = static_cast<std::uint64_t>(launch.tv_sec) * 1000000007u ^
                                   static_cast<std::uint64_t>(launch.tv_nsec) ^
                                   (static_cast<std::uint64_t>(::getpid()) << 40);
        std::memcpy(gState.spareIncident, &seed, sizeof seed);
        std::memcpy(gState.spareIncident + sizeof seed, &launch, sizeof seed);
    }

    // A stack overflow leaves no stack for the handler: it runs on its own.
    stack_t alternate{};
    alternate.ss_size = std::max<std::size_t>(kAltStackBytes, static_cast<std::size_t>(SIGSTKSZ));
    // Kept for the life of the process, and held here so that it counts as
    // in use: the kernel's reference is not one a leak check can see.
    static char* stackMemory = nullptr;
    stackMemory = new char[alternate.ss_size];
    alternate.ss_sp = stackMemory;
    if (::sigaltstack(&alternate, nullptr) != 0) {
        crashLog().error("No se pudo preparar la pila de señales: %{public}s",
                         std::string(std::strerror(errno)));
    }

    struct sigaction action {};
    action.sa_sigaction = handleCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // One fatal signal at a time: another arriving while the file is written
    // waits until the handler has handed over to the default action.
    for (const int signo : kFatalSignals) {
        sigaddset(&action.sa_mask, signo);
    }
    for (const int signo : kFatalSignals) {
        ::sigaction(signo, &action, nullptr);
    }
    gState.previousTerminate = std::set_terminate(noteEscapingException);
    return true;
}

} // namespace

bool CrashFileWriter::install(const Options& options) {
    static const bool installed = installOnce(options);
    return installed;
}

std::filesystem::path CrashFileWriter::folderFor(const EnvironmentLookup& environment) {
    return XdgStandardPaths(environment).stateHome() / "tavrin" / "crashes";
}

} // namespace platform

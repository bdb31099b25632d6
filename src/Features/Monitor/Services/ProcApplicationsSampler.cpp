#include "Features/Monitor/Services/ProcApplicationsSampler.h"

#include "Features/Monitor/Services/SensorText.h"
#include "Platform/KernelFiles.h"

#include <algorithm>
#include <cctype>
#include <utility>

std::optional<ProcStat> parseProcStat(std::string_view text) {
    // "pid (comm) state ppid ...": comm may hold spaces and ")", so it ends
    // at the last ")".
    const auto open = text.find('(');
    const auto close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        return std::nullopt;
    }
    const auto pid = sensortext::toSigned(sensortext::trim(text.substr(0, open)));
    // Fields from 3 (state) on; field n is rest[n - 3].
    const auto rest = sensortext::fields(text.substr(close + 1), 20);
    if (!pid || *pid <= 0 || *pid > INT32_MAX || rest.size() < 20) {
        return std::nullopt;
    }
    const auto ppid = sensortext::toSigned(rest[1]);
    const auto utime = sensortext::toUnsigned(rest[11]);
    const auto stime = sensortext::toUnsigned(rest[12]);
    const auto start = sensortext::toUnsigned(rest[19]);
    const auto cutime = sensortext::toSigned(rest[13]);
    const auto cstime = sensortext::toSigned(rest[14]);
    if (!ppid || *ppid < 0 || *ppid > INT32_MAX || !utime || !stime || !start || !cutime || !cstime) {
        return std::nullopt;
    }
    ProcStat stat;
    stat.pid = static_cast<std::int32_t>(*pid);
    stat.comm = std::string(text.substr(open + 1, close - open - 1));
    stat.ppid = static_cast<std::int32_t>(*ppid);
    stat.utime = *utime;
    stat.stime = *stime;
    stat.startTime = *start;
    stat.childTime = static_cast<std::uint64_t>(std::max(*cutime, 0LL)) +
                     static_cast<std::uint64_t>(std::max(*cstime, 0LL));
    return stat;
}

std::optional<std::uint64_t> parseStatmPrivateBytes(std::string_view text, std::size_t pageSize) {
    const auto fields = sensortext::fields(sensortext::trim(text));
    if (fields.size() < 3) {
        return std::nullopt;
    }
    const auto resident = sensortext::toUnsigned(fields[1]);
    const auto shared = sensortext::toUnsigned(fields[2]);
    if (!resident || !shared) {
        return std::nullopt;
    }
    return (*resident > *shared ? *resident - *shared : 0) * pageSize;
}

std::optional<std::uint64_t> parseIoBytes(std::string_view text) {
    std::optional<std::uint64_t> read;
    std::optional<std::uint64_t> written;
    for (const auto line : sensortext::lines(text)) {
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const auto key = line.substr(0, colon);
        const auto value = sensortext::toUnsigned(sensortext::trim(line.substr(colon + 1)));
        if (key == "read_bytes") {
            read = value;
        } else if (key == "write_bytes") {
            written = value;
        }
    }
    if (!read || !written) {
        return std::nullopt;
    }
    return *read + *written;
}

std::string cleanApplicationName(std::string_view name) {
    std::string out;
    std::size_t i = 0;
    while (i < name.size()) {
        const auto byte = static_cast<unsigned char>(name[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (byte < 0x80) {
            length = 1;
            code = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2;
            code = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            code = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            code = byte & 0x07;
        }
        bool valid = length > 0 && i + length <= name.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(name[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= kLeast[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            ++i;
            continue;
        }
        const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
        // Marks, embeddings, overrides and isolates would turn the text
        // around them on screen.
        const bool bidi = code == 0x061C || code == 0x200E || code == 0x200F ||
                          (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
        if (!control && !bidi) {
            out.append(name.substr(i, length));
        }
        i += length;
    }
    return std::string(sensortext::trim(out));
}

ProcApplicationsSampler::ProcApplicationsSampler(std::shared_ptr<platform::KernelFiles> files,
                                                 std::string procRoot)
    : files_(std::move(files)), procRoot_(std::move(procRoot)) {}

ProcApplicationsSampler::~ProcApplicationsSampler() {
    files_->release(procRoot_ + "/");
}

namespace {

std::uint64_t lessClamped(std::uint64_t value, std::uint64_t taken) {
    return value > taken ? value - taken : 0;
}

} // namespace

std::uint64_t ProcApplicationsSampler::Known::ticks() const {
    return ownTicks + lessClamped(childTicks, excludedTicks);
}

std::uint64_t ProcApplicationsSampler::Known::disk() const {
    return lessClamped(diskBytes, excludedDiskBytes);
}

void ProcApplicationsSampler::forgetProcesses() {
    files_->release(procRoot_ + "/");
    known_.clear();
    members_.clear();
    lastRootPids_.clear();
    treesStale_ = true;
}

std::string ProcApplicationsSampler::processFolder(std::int32_t pid) const {
    return procRoot_ + "/" + std::to_string(pid);
}

void ProcApplicationsSampler::forget(std::int32_t pid) {
    files_->release(processFolder(pid) + "/");
    known_.erase(pid);
}

// Reads a process inside an application tree: its times every sample, its
// memory and disk only when it ran since. False when it is gone or is now
// another process (the caller starts it afresh).
bool ProcApplicationsSampler::refresh(std::int32_t pid, Known& known) {
    const auto folder = processFolder(pid);
    const auto text = files_->readKept(folder + "/stat");
    const auto stat = text ? parseProcStat(*text) : std::nullopt;
    if (!stat || stat->startTime != known.startTime) {
        return false;
    }
    known.ppid = stat->ppid;
    const auto own = stat->utime + stat->stime;
    if (!known.read || own != known.ownTicks || stat->childTime != known.childTicks) {
        if (const auto statm = files_->readKept(folder + "/statm")) {
            known.memoryBytes =
                parseStatmPrivateBytes(*statm, files_->pageSize()).value_or(known.memoryBytes);
        }
        if (const auto io = files_->readKept(folder + "/io")) {
            known.diskBytes = parseIoBytes(*io).value_or(known.diskBytes);
        }
    }
    known.ownTicks = own;
    known.childTicks = stat->childTime;
    known.read = true;
    return true;
}

// Each process's root: the nearest root up its chain of parents, so an
// application started from another is its own. Drawn again only when
// processes came or went, the roots changed or a process was reparented.
void ProcApplicationsSampler::findTrees(const std::vector<std::int32_t>& rootPids) {
    std::unordered_map<std::int32_t, std::int32_t> rootOf; // 0: outside every tree
    std::vector<std::int32_t> chain;
    for (const auto& [pid, known] : known_) {
        chain.clear();
        std::int32_t above = 0;
        std::int32_t current = pid;
        for (int depth = 0; depth < 4096 && current > 0; ++depth) {
            if (const auto memo = rootOf.find(current); memo != rootOf.end()) {
                above = memo->second;
                break;
            }
            const auto found = known_.find(current);
            if (found == known_.end()) {
                break;
            }
            chain.push_back(current);
            current = found->second.ppid;
        }
        // From the top down: a root takes over from the one above it.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (std::binary_search(rootPids.begin(), rootPids.end(), *it)) {
                above = *it;
            }
            rootOf[*it] = above;
        }
    }
    members_.clear();
    for (const auto& [pid, root] : rootOf) {
        if (root != 0) {
            members_.emplace_back(pid, root);
        }
    }
    std::sort(members_.begin(), members_.end());
    treesStale_ = false;
}

std::int32_t ProcApplicationsSampler::memberRoot(std::int32_t pid) const {
    const auto found =
        std::lower_bound(members_.begin(), members_.end(), std::pair<std::int32_t, std::int32_t>{pid, 0});
    return found != members_.end() && found->first == pid ? found->second : 0;
}

// The kernel adds a reaped child's time and disk use (its children's
// included) to its parent's children's counters; a chain of processes that
// ended together passes them up to the first that still runs. What lands in
// an application from a process of another (one started from it, with a
// window of its own) is set aside there, so the application does not jump by
// the other's whole history. `ended` are still known, with their last reading.
void ProcApplicationsSampler::settleEnded(std::vector<std::int32_t> ended) {
    std::sort(ended.begin(), ended.end());
    for (const auto pid : ended) {
        const auto& process = known_.at(pid);
        std::int32_t landing = process.ppid;
        for (int depth = 0; depth < 4096 && std::binary_search(ended.begin(), ended.end(), landing);
             ++depth) {
            landing = known_.at(landing).ppid;
        }
        const auto landingRoot = memberRoot(landing);
        const auto target = known_.find(landing);
        if (landingRoot == 0 || target == known_.end()) {
            continue;
        }
        if (memberRoot(pid) != landingRoot) {
            target->second.excludedTicks += process.ownTicks + process.childTicks;
            target->second.excludedDiskBytes += process.diskBytes;
        } else {
            target->second.excludedTicks += process.excludedTicks;
            target->second.excludedDiskBytes += process.excludedDiskBytes;
        }
    }
}

std::vector<ProcessSample> ProcApplicationsSampler::samples(const std::vector<ApplicationRoot>& roots) {
    // Who runs now: new pids are read once (parent, start time, name); pids
    // that are gone are forgotten, with their descriptors.
    std::vector<std::int32_t> running;
    for (const auto& name : files_->list(procRoot_)) {
        if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.front()))) {
            continue;
        }
        const auto pid = sensortext::toSigned(name);
        if (pid && *pid > 0 && *pid <= INT32_MAX) {
            running.push_back(static_cast<std::int32_t>(*pid));
        }
    }
    std::sort(running.begin(), running.end());
    std::vector<std::int32_t> ended;
    for (const auto& [pid, known] : known_) {
        if (!std::binary_search(running.begin(), running.end(), pid)) {
            ended.push_back(pid);
        }
    }
    settleEnded(ended);
    for (const auto pid : ended) {
        forget(pid);
        treesStale_ = true;
    }
    for (const auto pid : running) {
        if (known_.count(pid) != 0) {
            continue;
        }
        treesStale_ = true;
        const auto text = files_->read(processFolder(pid) + "/stat", 4096);
        const auto stat = text ? parseProcStat(*text) : std::nullopt;
        if (!stat) {
            // Remembered as outside every tree, so it is not asked again.
            known_.emplace(pid, Known{});
            continue;
        }
        Known known;
        known.startTime = stat->startTime;
        known.ppid = stat->ppid;
        known.comm = stat->comm;
        known_.emplace(pid, std::move(known));
    }

    // The roots that are ours, each once, in order.
    const auto me = files_->currentUser();
    std::vector<const ApplicationRoot*> ours;
    std::vector<std::int32_t> rootPids;
    for (const auto& root : roots) {
        const auto found = known_.find(root.pid);
        if (found == known_.end() ||
            std::find(rootPids.begin(), rootPids.end(), root.pid) != rootPids.end()) {
            continue;
        }
        if (!found->second.owner) {
            found->second.owner = files_->ownerOf(processFolder(root.pid));
        }
        if (found->second.owner != me) {
            continue;
        }
        ours.push_back(&root);
        rootPids.push_back(root.pid);
    }
    std::sort(rootPids.begin(), rootPids.end());
    if (rootPids != lastRootPids_) {
        lastRootPids_ = rootPids;
        treesStale_ = true;
    }
    if (treesStale_) {
        findTrees(rootPids);
    }

    std::vector<std::int32_t> gone;
    for (const auto& [pid, root] : members_) {
        auto& known = known_.at(pid);
        const auto parent = known.ppid;
        if (!refresh(pid, known)) {
            gone.push_back(pid);
            continue;
        }
        // Reparented (its parent quit): the trees are drawn again next time.
        treesStale_ = treesStale_ || known.ppid != parent;
    }
    // A pid that failed is gone or reused: read afresh next time. What it
    // leaves with its parent is settled before the sums.
    settleEnded(gone);
    for (const auto pid : gone) {
        forget(pid);
        treesStale_ = true;
    }
    std::unordered_map<std::int32_t, ProcessSample> sums;
    for (const auto& [pid, root] : members_) {
        const auto known = known_.find(pid);
        if (known == known_.end()) {
            continue;
        }
        auto& sum = sums[root];
        sum.cpuNanoseconds += known->second.ticks();
        sum.memoryBytes += known->second.memoryBytes;
        sum.diskBytes += known->second.disk();
    }

    const auto ticks = static_cast<double>(files_->ticksPerSecond());
    std::vector<ProcessSample> result;
    for (const auto* root : ours) {
        const auto sum = sums.find(root->pid);
        const auto known = known_.find(root->pid);
        if (sum == sums.end() || known == known_.end()) {
            continue;
        }
        ProcessSample sample;
        sample.pid = root->pid;
        sample.startTime = known->second.startTime;
        sample.name = cleanApplicationName(root->name.value_or(""));
        if (sample.name.empty()) {
            sample.name = cleanApplicationName(root->windowClass);
        }
        if (sample.name.empty()) {
            sample.name = cleanApplicationName(known->second.comm);
        }
        sample.bundleURL = root->bundleURL;
        // Ticks summed first, turned into nanoseconds once.
        sample.cpuNanoseconds =
            static_cast<std::uint64_t>(static_cast<double>(sum->second.cpuNanoseconds) / ticks * 1e9);
        sample.memoryBytes = sum->second.memoryBytes;
        sample.diskBytes = sum->second.diskBytes;
        result.push_back(std::move(sample));
    }
    return result;
}

#pragma once

#include "App/RepaintCounterTable.h"

#include <cstdint>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin::testing {

// The file a program counts its repaints into (TAVRIN_REPAINT_COUNTER),
// mapped from outside: reading it costs the program nothing, not even a
// wake-up. Reads the table as it is at each call.
class RepaintCounterFile final {
public:
    struct Figures {
        std::uint64_t paints = 0;
        std::uint64_t frames = 0;
        std::uint64_t frameNanosTotal = 0;
        std::uint64_t frameNanosMax = 0;
    };
    using Kind = RepaintCounterTable::Kind;

    explicit RepaintCounterFile(const std::string& path) {
        // Writable where it may be, for resetLongestFrame; reading needs no more.
        for (const int mode : {O_RDWR, O_RDONLY}) {
            const int fd = ::open(path.c_str(), mode | O_CLOEXEC | O_NONBLOCK);
            if (fd < 0) {
                continue;
            }
            struct stat info {};
            if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                static_cast<std::size_t>(info.st_size) >= sizeof(RepaintCounterTable)) {
                const int protection = mode == O_RDWR ? PROT_READ | PROT_WRITE : PROT_READ;
                void* mapped = ::mmap(nullptr, sizeof(RepaintCounterTable), protection, MAP_SHARED, fd, 0);
                if (mapped != MAP_FAILED) {
                    table_ = static_cast<RepaintCounterTable*>(mapped);
                    writable_ = mode == O_RDWR;
                }
            }
            ::close(fd);
            if (table_ != nullptr) {
                break;
            }
        }
    }
    ~RepaintCounterFile() {
        if (table_ != nullptr) {
            ::munmap(table_, sizeof(RepaintCounterTable));
        }
    }
    RepaintCounterFile(const RepaintCounterFile&) = delete;
    RepaintCounterFile& operator=(const RepaintCounterFile&) = delete;

    // Whether the file holds a table the program made.
    bool valid() const {
        return table_ != nullptr &&
               std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(table_->magic))
                       .load(std::memory_order_acquire) == RepaintCounterTable::kMagic &&
               table_->version == RepaintCounterTable::kVersion;
    }

    // The rows of `kind` by name, as they are now.
    std::map<std::string, Figures> rows(Kind kind) const {
        std::map<std::string, Figures> out;
        if (!valid()) {
            return out;
        }
        const std::uint32_t used = table_->rowsInUse();
        for (std::uint32_t i = 0; i < used && i < RepaintCounterTable::kRowCapacity; ++i) {
            const auto& row = table_->rows[i];
            if (row.kind != static_cast<std::uint32_t>(kind)) {
                continue;
            }
            out[RepaintCounterTable::nameOf(row)] = {
                RepaintCounterTable::load(row.paints), RepaintCounterTable::load(row.frames),
                RepaintCounterTable::load(row.frameNanosTotal), RepaintCounterTable::load(row.frameNanosMax)};
        }
        return out;
    }
    Figures window(const std::string& name) const { return figuresOf(Kind::window, name); }
    // Starts the longest frame of window `name` again from nothing, so that
    // the next reading tells the longest since; false when the file is not
    // writable here or has no such window yet.
    bool resetLongestFrame(const std::string& name) {
        if (!valid() || !writable_) {
            return false;
        }
        const std::uint32_t used = table_->rowsInUse();
        for (std::uint32_t i = 0; i < used && i < RepaintCounterTable::kRowCapacity; ++i) {
            auto& row = table_->rows[i];
            if (row.kind == static_cast<std::uint32_t>(Kind::window) &&
                RepaintCounterTable::nameOf(row) == name) {
                RepaintCounterTable::store(row.frameNanosMax, 0);
                return true;
            }
        }
        return false;
    }
    Figures widgetClass(const std::string& name) const { return figuresOf(Kind::widgetClass, name); }

private:
    Figures figuresOf(Kind kind, const std::string& name) const {
        const auto all = rows(kind);
        const auto it = all.find(name);
        return it != all.end() ? it->second : Figures{};
    }

    RepaintCounterTable* table_ = nullptr;
    bool writable_ = false;
};

} // namespace tavrin::testing

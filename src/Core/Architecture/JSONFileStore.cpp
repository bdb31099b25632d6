/*
 * Reads, writes, sets aside and deletes the single file behind a store. Each save or removal takes
 * a ticket on the caller's thread; the work then runs under the lock of the shared WriteOrder,
 * where a ticket older than the last one written is skipped. The cancel flag on a background save
 * spares work, while the tickets keep the order. Loading takes neither lock nor ticket, and a file
 * that cannot be read or decoded goes through the same set-aside step.
 */
#include "Core/Architecture/JSONFileStore.h"

#include "Core/Architecture/TavrinLog.h"
#include "Platform/Files.h"

namespace fs = std::filesystem;

JSONFileStorage::JSONFileStorage(fs::path fileURL, platform::Background& background,
                                 platform::RunLoop& runLoop, const platform::Clock& clock)
    : fileURL_(std::move(fileURL)), background_(background), runLoop_(runLoop), clock_(clock) {}

std::optional<std::string> JSONFileStorage::loadBytes() const {
    // What saves killed midway left behind; a save still being written keeps its lock.
    platform::files::removeStaleTemporaries(fileURL_);
    auto bytes = platform::files::readFile(fileURL_);
    if (!bytes) {
        // A missing file is the normal first run and stays silent; other read failures set the
        // file aside.
        if (bytes.error().kind == platform::files::ReadFailure::NotFound) {
            return std::nullopt;
        }
        // Starting empty would let the next save replace the only copy: keep it aside.
        TavrinLog::app().error("JSONFileStore: No se pudo leer %{public}s: %{public}s",
                               fileURL_.filename().string(), bytes.error().error.message);
        handleCorruptFile();
        return std::nullopt;
    }
    platform::files::setPermissions(fileURL_, 0600);
    return std::move(*bytes);
}

void JSONFileStorage::reportUndecodable(const std::string& reason) const {
    TavrinLog::app().error("JSONFileStore: Error decodificando %{public}s: %{public}s",
                           fileURL_.filename().string(), reason);
    handleCorruptFile();
}

void JSONFileStorage::handleCorruptFile() const {
    // Through a link the damaged file is its target; the link stays for the next save.
    const auto resolved = platform::files::writeTarget(fileURL_);
    // When the target cannot be resolved, the store's own path is moved instead. A failed move is
    // only logged.
    auto aside = platform::files::setAside(resolved ? *resolved : fileURL_, clock_.now());
    if (!aside) {
        TavrinLog::app().error("JSONFileStore: No se pudo renombrar archivo corrupto: %{public}s",
                               aside.error().message);
        return;
    }
    TavrinLog::app().notice("JSONFileStore: Archivo corrupto preservado como %{public}s",
                            aside->filename().string());
}

void JSONFileStorage::save(Encoder encode, std::function<void(bool)> done) {
    if (activeSaveTask_) {
        activeSaveTask_->cancelled.store(true);
    }
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(writeOrder_->lock);
        // Tickets start at 1, above the initial lastWritten of 0. If save 2 is written before save
        // 1, lastWritten is 2 and save 1 finds 2 < 1 false, so it writes nothing.
        ticket = ++writeOrder_->lastTicket;
    }
    auto task = std::make_shared<SaveTask>();
    activeSaveTask_ = task;
    auto order = writeOrder_;
    // The work captures copies and the shared order, not this object, so it can finish after the
    // store is gone; the run loop is held by pointer and must outlive it.
    background_.run([runLoop = &runLoop_, encode = std::move(encode), done = std::move(done), file = fileURL_,
                     order, ticket, task]() mutable {
        const bool result = task->cancelled.load() ? false : write(encode, file, *order, ticket, task.get());
        if (done) {
            runLoop->post([done = std::move(done), result] { done(result); });
        }
    });
}

bool JSONFileStorage::saveSync(const Encoder& encode) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(writeOrder_->lock);
        ticket = ++writeOrder_->lastTicket;
    }
    // No task is passed, so nothing can cancel this write; the caller may wait here for a
    // background write holding the lock.
    return write(encode, fileURL_, *writeOrder_, ticket, nullptr);
}

void JSONFileStorage::remove() {
    if (activeSaveTask_) {
        activeSaveTask_->cancelled.store(true);
        activeSaveTask_.reset();
    }
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(writeOrder_->lock);
        ticket = ++writeOrder_->lastTicket;
    }
    background_.run([file = fileURL_, order = writeOrder_, ticket] {
        std::lock_guard lock(order->lock);
        if (order->lastWritten < ticket) {
            std::error_code ignored;
            fs::remove(file, ignored);
            // Counts the removal as a write, so an earlier save that gets the lock later is
            // skipped.
            order->lastWritten = ticket;
        }
    });
}

bool JSONFileStorage::write(const Encoder& encode, const fs::path& file, WriteOrder& order,
                            std::uint64_t ticket, const SaveTask* task) {
    // Held through encoding too: the mutex is not recursive, so an encoder must not save to the
    // same store.
    std::lock_guard lock(order.lock);
    if (order.lastWritten < ticket) {
        auto written = writeData(encode, file, task);
        if (!written) {
            TavrinLog::app().error("JSONFileStore: no se pudo guardar %{public}s: %{public}s",
                                   file.filename().string(), written.error().message);
            return false;
        }
        order.lastWritten = ticket;
    }
    return true;
}

platform::Expected<void> JSONFileStorage::writeData(const Encoder& encode, const fs::path& file,
                                                    const SaveTask* task) {
    const auto cancelled = [task] { return task != nullptr && task->cancelled.load(); };
    if (cancelled()) {
        return {};
    }
    auto bytes = encode();
    if (!bytes) {
        return bytes.error();
    }
    if (cancelled()) {
        return {};
    }
    return platform::files::saveStoredFile(file, *bytes);
}

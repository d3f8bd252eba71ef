/*
 * Moves file writes to one worker thread through a ring of jobs that grows when full. Write swaps
 * the caller's bytes into the ring under mutex_, and Run has WriteNext take the jobs in order and
 * write each with the lock released. Failures collect in failures_ until a later Write or Flush
 * logs them on the calling thread.
 */
#include "platform/storage/BackgroundWriter.h"

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SafeFileName.h"

namespace engine {

namespace {
constexpr size_t kFirstRingSize = 4;
} // namespace

BackgroundWriter::BackgroundWriter(DataFolder& folder) : folder_(folder), ring_(kFirstRingSize)
{
    thread_ = std::thread([this] { Run(); });
}

BackgroundWriter::~BackgroundWriter()
{
    // Comes before the stop so that failures of the last writes are still logged.
    Flush();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool BackgroundWriter::Write(std::string_view name, std::string& contents, std::string_view backupName)
{
    if (!IsSafeFileName(name) || (!backupName.empty() && !IsSafeFileName(backupName)))
        return false;
    ReportFailures();
    {
        std::lock_guard lock(mutex_);
        if (count_ > 0) {
            // Only the newest job may be replaced, which keeps the order between files: A, B, A
            // stays three jobs. A job already being written has left the ring and is not touched.
            Job& last = Queued(count_ - 1);
            if (last.name == name && last.backupName == backupName) {
                last.contents.swap(contents);
                return true;
            }
        }
        if (count_ == ring_.size())
            Grow();
        Job& job = Queued(count_);
        job.name.assign(name);
        job.backupName.assign(backupName);
        job.contents.swap(contents);
        ++count_;
    }
    wake_.notify_one();
    return true;
}

bool BackgroundWriter::Flush()
{
    {
        std::unique_lock lock(mutex_);
        // writing_ covers the time when the last job has left the ring but its file is not
        // finished.
        idle_.wait(lock, [this] { return count_ == 0 && !writing_; });
    }
    return ReportFailures();
}

int64_t BackgroundWriter::filesWritten() const
{
    std::lock_guard lock(mutex_);
    return written_;
}

void BackgroundWriter::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || count_ > 0; });
        // stop_ alone does not end the loop; jobs still queued are written first.
        if (count_ == 0)
            return;
        WriteNext(lock);
    }
}

void BackgroundWriter::WriteNext(std::unique_lock<std::mutex>& lock)
{
    Job& next = Queued(0);
    // The swaps leave the slot with spent buffers for reuse and put the job in current_, which the
    // worker can read unlocked while Write or Grow changes the ring.
    current_.name.swap(next.name);
    current_.backupName.swap(next.backupName);
    current_.contents.swap(next.contents);
    head_ = (head_ + 1) % ring_.size();
    --count_;
    writing_ = true;
    lock.unlock();
    std::string fault;
    const bool written = folder_.WriteQuietly(current_.name, current_.contents, current_.backupName, fault);
    lock.lock();
    writing_ = false;
    if (written)
        ++written_;
    else
        failures_.push_back("Could not write '" + current_.name + "': " + fault);
    // writing_ is false by now, so both conditions Flush waits for hold.
    if (count_ == 0)
        idle_.notify_all();
}

void BackgroundWriter::Grow()
{
    std::vector<Job> grown(ring_.size() * 2);
    // Lays the jobs out from slot 0: with 4 slots and head_ 3, slots 3, 0, 1, 2 move to 0, 1, 2, 3
    // of the 8 new ones, hence head_ = 0 below.
    for (size_t i = 0; i < count_; ++i)
        grown[i] = std::move(Queued(i));
    ring_.swap(grown);
    head_ = 0;
}

bool BackgroundWriter::ReportFailures()
{
    std::vector<std::string> failures;
    {
        std::lock_guard lock(mutex_);
        // Taking the list also clears it, so a failure is logged and counted against just one
        // call.
        failures.swap(failures_);
    }
    for (const std::string& failure : failures)
        Debug::LogError(failure);
    return failures.empty();
}

} // namespace engine

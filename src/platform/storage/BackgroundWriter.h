#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class DataFolder;

// Writes whole files of a data folder on a thread of its own, so a frame that saves pays only
// for handing the bytes over. Files are written in the order they were handed over, each as
// DataFolder::Write does (atomically, with an optional backup); a write handed over while the
// previous one to the same file still waits replaces it, so a burst of saves lands as the
// newest. Failures are logged on the caller's thread, at the next Write or Flush. The folder
// must outlive the writer; destroying the writer finishes what was handed over.
class BackgroundWriter {
public:
    explicit BackgroundWriter(DataFolder& folder);
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Takes 'contents' by swapping it with a spent buffer of the writer's, which the caller
    // gets back to fill next time: a steady stream of saves allocates nothing here. False
    // (logged) when a name is refused; nothing is queued then.
    bool Write(std::string_view name, std::string& contents, std::string_view backupName = {});
    // Waits until everything handed over is on disk (or failed, logged); true when all landed.
    bool Flush();

    // Files written so far; a write replaced while waiting never counts.
    int64_t filesWritten() const;

private:
    struct Job {
        std::string name;
        std::string backupName;
        std::string contents;
    };

    void Run();
    void WriteNext(std::unique_lock<std::mutex>& lock);
    Job& Queued(size_t position) { return ring_[(head_ + position) % ring_.size()]; }
    void Grow();
    // Logs the failures the thread met; the caller holds no lock.
    bool ReportFailures();

    DataFolder& folder_;
    mutable std::mutex mutex_;
    std::condition_variable wake_; // work arrived, or stop
    std::condition_variable idle_; // the queue ran empty
    std::vector<Job> ring_;        // queued jobs from head_, count_ of them; slots keep their buffers
    size_t head_ = 0;
    size_t count_ = 0;
    bool writing_ = false;
    bool stop_ = false;
    int64_t written_ = 0;
    std::vector<std::string> failures_;
    Job current_; // the job being written, outside the lock
    std::thread thread_;
};

} // namespace engine

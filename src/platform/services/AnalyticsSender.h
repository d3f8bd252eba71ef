#pragma once
#include "platform/services/Analytics.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Posts analytics events in batches to a collecting server over HTTP, on a thread of its own:
// a JSON array of the events' lines, sent once 'batchSize' are waiting or 'flushSeconds' after
// the first of them. A frame only hands its line over. A batch the server refuses, or that
// does not arrive within the timeout, is tried once more with the next post and then dropped;
// every fault is logged on the main thread (Poll). At most 'capacity' events wait; beyond
// that the oldest go. Destroying the sender posts what waits, once, within the timeout.
class AnalyticsSender final : public AnalyticsSink {
public:
    struct Options {
        std::string url;
        int batchSize = 20;
        float flushSeconds = 10.0f;
        float timeoutSeconds = 5.0f;
        size_t capacity = 1000;
    };

    explicit AnalyticsSender(Options options);
    ~AnalyticsSender() override;
    AnalyticsSender(const AnalyticsSender&) = delete;
    AnalyticsSender& operator=(const AnalyticsSender&) = delete;

    void Send(const std::string& line) override;
    void Poll() override;

private:
    using Clock = std::chrono::steady_clock;

    void Run();
    // A post is due: enough lines, the first waited long enough, or the sender stops.
    bool Due() const;
    Clock::time_point Deadline() const;
    // Posts the waiting events (a batch and its retries); the lock is released while posting.
    void PostWaiting(std::unique_lock<std::mutex>& lock);
    bool Post(const std::string& body, std::string& fault) const;

    Options options_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::string> waiting_;    // lines not yet taken by a post
    std::vector<std::string> retry_;      // the lines of a batch that failed once
    std::vector<std::string> faults_;     // for the main thread's log
    Clock::time_point firstWaiting_;
    int dropped_ = 0; // lines dropped over capacity since the last report
    bool stop_ = false;
    std::thread thread_;
};

} // namespace engine

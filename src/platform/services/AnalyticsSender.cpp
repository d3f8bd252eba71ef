/*
 * Hands event lines from the caller to a worker thread that posts them as JSON arrays. Send queues
 * a line under mutex_ and wakes the worker; Run sleeps until a post is due, and PostWaiting takes
 * the lines and posts them with the lock released. Faults and the drop count come back through
 * shared fields that Poll empties and logs.
 */
#include "platform/services/AnalyticsSender.h"

#include "platform/core/Log.h"

#include <curl/curl.h>

namespace engine {

namespace {

// libcurl treats any other count as a write error, so the body is discarded by claiming all of it
// was taken.
size_t IgnoreBody(char*, size_t size, size_t count, void*) { return size * count; }

// The lines are JSON already, so commas and brackets are enough: {"a":1} and {"b":2} become
// [{"a":1},{"b":2}].
std::string ArrayOf(const std::vector<std::string>& lines)
{
    std::string body = "[";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            body += ",";
        body += lines[i];
    }
    return body + "]";
}

} // namespace

AnalyticsSender::AnalyticsSender(Options options) : options_(std::move(options))
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Started last, once the members that Run uses are constructed.
    thread_ = std::thread([this] { Run(); });
}

AnalyticsSender::~AnalyticsSender()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep.
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    // The worker has ended, so this logs the faults its last post left behind.
    Poll();
}

void AnalyticsSender::Send(const std::string& line)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only a line entering an empty queue starts the clock; later lines do not push the
        // deadline back.
        if (waiting_.empty())
            firstWaiting_ = Clock::now();
        if (waiting_.size() >= options_.capacity) {
            waiting_.erase(waiting_.begin());
            ++dropped_;
        }
        waiting_.push_back(line);
    }
    wake_.notify_one();
}

void AnalyticsSender::Poll()
{
    std::vector<std::string> faults;
    int dropped = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapped out under the lock and logged after it, so logging does not hold up the worker.
        faults.swap(faults_);
        std::swap(dropped, dropped_);
    }
    for (const std::string& fault : faults)
        Debug::LogWarning("Analytics: " + fault);
    if (dropped > 0)
        Debug::LogWarning("Analytics: " + std::to_string(dropped) + " events dropped, the server is behind");
}

bool AnalyticsSender::Due() const
{
    // A failed batch alone does not make a post due before the stop; it waits for new lines to
    // travel with.
    if (waiting_.empty())
        return stop_ && !retry_.empty();
    // With the default options, 20 waiting lines are due at once, while 3 lines are due 10 seconds
    // after the first of them.
    return stop_ || static_cast<int>(waiting_.size()) >= options_.batchSize || Clock::now() >= Deadline();
}

AnalyticsSender::Clock::time_point AnalyticsSender::Deadline() const
{
    return firstWaiting_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(options_.flushSeconds));
}

void AnalyticsSender::Run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        // An empty queue has no deadline, so this wait has no time limit.
        if (waiting_.empty())
            wake_.wait(lock, [&] { return stop_ || !waiting_.empty(); });
        else
            wake_.wait_until(lock, Deadline(), [&] { return Due(); });
        if (Due())
            PostWaiting(lock);
        if (stop_)
            return;
    }
}

void AnalyticsSender::PostWaiting(std::unique_lock<std::mutex>& lock)
{
    // A failed batch goes again first, once; then the new lines.
    std::vector<std::string> again;
    again.swap(retry_);
    std::vector<std::string> fresh;
    // Leaves waiting_ empty, so Send can go on queueing while the post runs unlocked.
    fresh.swap(waiting_);
    lock.unlock();
    std::string againFault;
    std::string fault;
    // An empty batch counts as sent and makes no request.
    const bool againSent = again.empty() || Post(ArrayOf(again), againFault);
    const bool freshSent = fresh.empty() || Post(ArrayOf(fresh), fault);
    lock.lock();
    // These lines are not put back in retry_, which is what limits a batch to two tries.
    if (!againSent)
        faults_.push_back("a batch of " + std::to_string(again.size()) + " events was dropped after a second try: " +
                          againFault);
    if (!freshSent) {
        faults_.push_back("a batch of " + std::to_string(fresh.size()) + " events did not arrive (" + fault +
                          "); it goes again with the next one");
        if (!stop_)
            retry_ = std::move(fresh);
    }
}

bool AnalyticsSender::Post(const std::string& body, std::string& fault) const
{
    CURL* curl = curl_easy_init();
    if (!curl) {
        fault = "no HTTP client";
        return false;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, options_.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer without copying, so body must stay alive until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeoutSeconds * 1000.0f));
    // Keeps libcurl from using signals for its timeouts, which do not mix well with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, IgnoreBody);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) {
        fault = curl_easy_strerror(result);
        return false;
    }
    // By default libcurl reports CURLE_OK even for an answer such as 500, so the status needs its
    // own test.
    if (status < 200 || status >= 300) {
        fault = "the server answered " + std::to_string(status);
        return false;
    }
    return true;
}

} // namespace engine

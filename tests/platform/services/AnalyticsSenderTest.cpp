#include "platform/core/LogCapture.h"
#include "platform/services/AnalyticsSender.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::AnalyticsSender;

// A collecting server on 127.0.0.1 that answers each post with the next status of its list
// (then 200) and keeps what it was sent.
class Collector {
public:
    explicit Collector(std::vector<int> statuses = {}) : statuses_(std::move(statuses))
    {
        server_.Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(mutex_);
            bodies_.push_back(request.body);
            types_.push_back(request.get_header_value("Content-Type"));
            response.status = statuses_.empty() ? 200 : statuses_.front();
            if (!statuses_.empty())
                statuses_.erase(statuses_.begin());
            arrived_.notify_all();
        });
        port_ = server_.bind_to_any_port("127.0.0.1"); // listening from here; posts wait for the loop
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~Collector()
    {
        while (!server_.is_running()) // a stop before the loop began would leave it waiting
            std::this_thread::yield();
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
    // The bodies once 'count' posts came (a generous wait: the sender posts on its own thread).
    std::vector<std::string> Bodies(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return bodies_.size() >= count; });
        return bodies_;
    }
    std::vector<std::string> Types()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return types_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<int> statuses_;
    std::vector<std::string> bodies_;
    std::vector<std::string> types_;
};

AnalyticsSender::Options To(const std::string& url, int batchSize, float flushSeconds = 60.0f)
{
    AnalyticsSender::Options options;
    options.url = url;
    options.batchSize = batchSize;
    options.flushSeconds = flushSeconds;
    options.timeoutSeconds = 2.0f;
    return options;
}

TEST(AnalyticsSenderTest, AFullBatchIsPostedAsOneJsonArray)
{
    Collector server;
    AnalyticsSender sender(To(server.Url(), 3));
    sender.Send(R"({"name":"a"})");
    sender.Send(R"({"name":"b"})");
    sender.Send(R"({"name":"c"})");
    EXPECT_EQ(server.Bodies(1), std::vector<std::string>{R"([{"name":"a"},{"name":"b"},{"name":"c"}])"});
    EXPECT_EQ(server.Types(), std::vector<std::string>{"application/json"});
}

TEST(AnalyticsSenderTest, AFewEventsGoOutOnceTheFirstHasWaitedItsTime)
{
    Collector server;
    AnalyticsSender sender(To(server.Url(), 100, 0.05f));
    sender.Send(R"({"name":"alone"})");
    EXPECT_EQ(server.Bodies(1), std::vector<std::string>{R"([{"name":"alone"}])"});
}

TEST(AnalyticsSenderTest, WhatWaitsIsPostedWhenTheSenderEnds)
{
    Collector server;
    {
        AnalyticsSender sender(To(server.Url(), 100));
        sender.Send(R"({"name":"last"})");
    }
    EXPECT_EQ(server.Bodies(1), std::vector<std::string>{R"([{"name":"last"}])"});
}

// A refused batch goes once more with the next post, and is then given up, with a warning
// each time: nothing is tried for ever.
TEST(AnalyticsSenderTest, ARefusedBatchIsTriedOnceMoreThenDroppedWithAWarning)
{
    engine::LogCapture log;
    Collector server({500, 500});
    {
        AnalyticsSender sender(To(server.Url(), 1));
        sender.Send(R"({"n":1})");
        server.Bodies(1);
        sender.Send(R"({"n":2})");
        server.Bodies(3);
    } // its faults are logged on this thread at the latest when it ends
    EXPECT_EQ(server.Bodies(3), (std::vector<std::string>{R"([{"n":1}])", R"([{"n":1}])", R"([{"n":2}])"}));
    EXPECT_TRUE(log.Contains("Analytics: a batch of 1 events did not arrive (the server answered 500)"));
    EXPECT_TRUE(log.Contains("Analytics: a batch of 1 events was dropped after a second try: the server answered 500"));
}

TEST(AnalyticsSenderTest, AServerNobodyAnswersOnIsLoggedAndHoldsNothingUp)
{
    engine::LogCapture log;
    {
        AnalyticsSender sender(To("http://127.0.0.1:1/events", 1)); // a port nothing listens on
        sender.Send(R"({"name":"lost"})");
    }
    EXPECT_TRUE(log.Contains("Analytics: a batch of 1 events did not arrive"));
}

} // namespace

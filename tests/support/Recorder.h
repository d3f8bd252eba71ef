#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace testing_support {

// A shared list of "name.Hook" lines, in call order.
struct CallLog {
    std::vector<std::string> lines;
    void Add(const std::string& who, const char* hook) { lines.push_back(who + "." + hook); }
    bool Has(const std::string& line) const;
    int IndexOf(const std::string& line) const; // -1 when absent
    int Count(const std::string& line) const;
};

// Logs every lifecycle hook it gets under its own label.
class Recorder : public engine::Component {
public:
    explicit Recorder(CallLog* log_, std::string label_ = {}) : log(log_), label(std::move(label_)) {}

    CallLog* log;
    std::string label;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* hook)
    {
        if (log)
            log->Add(label.empty() ? gameObject().name() : label, hook);
    }
};

// Records the arguments of each raise of an event, or each invoke of a callback list, while it
// lives. An event or list of an object must outlive it; static events always do.
template <class... Args>
class EventRecorder {
public:
    using Raise = std::tuple<std::decay_t<Args>...>;

    explicit EventRecorder(engine::Event<Args...>& event) : unsubscribe_([&event, this] { event.RemoveAll(this); })
    {
        event.Add(this, &EventRecorder::Record);
    }
    explicit EventRecorder(engine::CallbackList& list)
        requires(sizeof...(Args) == 0)
        : unsubscribe_([&list, this] { list.RemoveListener(this, &EventRecorder::Record); })
    {
        list.AddListener(this, &EventRecorder::Record);
    }
    ~EventRecorder() { unsubscribe_(); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    int count() const { return static_cast<int>(raises.size()); }
    // The argument at 'index' of each raise, in order.
    template <size_t index = 0>
    std::vector<std::tuple_element_t<index, Raise>> Values() const
    {
        std::vector<std::tuple_element_t<index, Raise>> values;
        for (const Raise& raise : raises)
            values.push_back(std::get<index>(raise));
        return values;
    }

    std::vector<Raise> raises;

private:
    void Record(Args... args) { raises.emplace_back(args...); }

    std::function<void()> unsubscribe_;
};

} // namespace testing_support

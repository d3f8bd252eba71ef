#pragma once
#include "platform/core/Component.h"

#include <string>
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

} // namespace testing_support

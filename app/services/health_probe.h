#pragma once

#include <QUrl>
#include <functional>
#include <optional>

// One GET of the backend's health address: the answer's status, or none when no answer came.
class HealthProbe {
public:
    using Done = std::function<void(std::optional<int> status)>;

    virtual ~HealthProbe() = default;
    // done runs once, later or at once; never after the probe is destroyed.
    virtual void probe(const QUrl &url, Done done) = 0;
};

#pragma once

#include "utils/app_settings.h"

#include <QByteArray>
#include <algorithm>
#include <utility>
#include <vector>

// Sets KORVEL_* variables for one test and puts the old values back.
class EnvironmentScope {
public:
    ~EnvironmentScope()
    {
        for (const auto &[name, value] : m_saved)
            value.isNull() ? qunsetenv(name.constData()) : qputenv(name.constData(), value);
        AppSettings::reset();
    }
    void set(const char *name, const QByteArray &value)
    {
        if (std::none_of(m_saved.begin(), m_saved.end(), [&](const auto &saved) { return saved.first == name; }))
            m_saved.emplace_back(name, qgetenv(name));
        qputenv(name, value);
    }

private:
    std::vector<std::pair<QByteArray, QByteArray>> m_saved;
};

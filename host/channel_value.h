#pragma once

// A value crossing a host channel, without Qt: null, bool, int64, double, text (UTF-8), bytes,
// list and map with text keys. The Qt backend converts it to and from QVariant at the channel.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class ChannelValue {
public:
    using Bytes = std::vector<std::uint8_t>;
    using List = std::vector<ChannelValue>;
    using Map = std::map<std::string, ChannelValue, std::less<>>;

    ChannelValue() = default;
    ChannelValue(std::nullptr_t) {}
    ChannelValue(bool v) : m_v(v) {}
    ChannelValue(int v) : m_v(std::int64_t(v)) {}
    ChannelValue(std::int64_t v) : m_v(v) {}
    ChannelValue(double v) : m_v(v) {}
    ChannelValue(std::string v) : m_v(std::move(v)) {}
    ChannelValue(std::string_view v) : m_v(std::string(v)) {}
    ChannelValue(const char *v) : m_v(std::string(v)) {}
    ChannelValue(Bytes v) : m_v(std::move(v)) {}
    ChannelValue(List v) : m_v(std::move(v)) {}
    ChannelValue(Map v) : m_v(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_v); }
    template<typename T> bool is() const { return std::holds_alternative<T>(m_v); }
    template<typename T> const T *get() const { return std::get_if<T>(&m_v); }

    // Map lookup; nullptr when this is not a map or the key is absent.
    const ChannelValue *find(std::string_view key) const;
    // A typed member of a map; nullptr when absent or of another type.
    template<typename T> const T *member(std::string_view key) const
    {
        const ChannelValue *v = find(key);
        return v ? v->get<T>() : nullptr;
    }

    bool operator==(const ChannelValue &other) const = default;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes, List, Map> m_v;
};

// The answer of a host method: a value, or "not implemented".
struct ChannelAnswer {
    bool implemented = false;
    ChannelValue value;

    static ChannelAnswer success(ChannelValue v = {}) { return {true, std::move(v)}; }
    static ChannelAnswer notImplemented() { return {}; }
};

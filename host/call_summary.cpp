#include "call_summary.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool isCallBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// strtol semantics on the field: no digits or a value outside 32 bits reads as 0.
int callSeconds(const std::string &field)
{
    const char *begin = field.c_str();
    char *end = nullptr;
    errno = 0;
    const long long v = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return 0;
    return int(v);
}

} // namespace

std::string callSummaryText(std::string_view message)
{
    std::size_t first = 0;
    while (first < message.size() && isCallBlank(message[first]))
        ++first;
    if (first == message.size())
        return std::string(message);
    std::size_t last = message.size();
    while (last > first && isCallBlank(message[last - 1]))
        --last;
    const std::string_view trimmed = message.substr(first, last - first);

    if (trimmed == "[call]")
        return "Voice Call";
    if (trimmed.substr(0, 6) != "[call:")
        return std::string(message);

    std::string_view inner = trimmed.substr(6);
    if (!inner.empty() && inner.back() == ']')
        inner.remove_suffix(1);
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = inner.find('|', start);
        fields.emplace_back(inner.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }

    const bool video = fields[0] == "video";
    const char *kind = video ? "Video" : "Voice";
    const std::string plain = video ? "Video Call" : "Voice Call";
    const std::string status = fields.size() >= 2 ? fields[1] : "ended";
    if (status == "missed")
        return video ? "Missed Video Call" : "Missed Call";
    if (status == "declined")
        return video ? "Declined Video Call" : "Declined Call";
    if (status != "ended" || fields.size() < 3)
        return plain;
    const int seconds = callSeconds(fields[2]);
    if (seconds < 1)
        return plain;
    char buffer[64];
    if (seconds < 60)
        std::snprintf(buffer, sizeof buffer, "%s Call (%ds)", kind, seconds);
    else
        std::snprintf(buffer, sizeof buffer, "%s Call (%dm %ds)", kind, seconds / 60, seconds % 60);
    return buffer;
}

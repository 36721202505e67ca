#pragma once

#include "korvel_app_export.h"
#include "l10n/app_localizations.h"
#include "models/academy_event.h"

#include <QString>
#include <optional>

// The event card's decisions, free of the view: its status, chips, ratings and button.
namespace EventEmbedRules {

// A palette role the view maps to a colour.
enum class Tint { None, Accent, Live, Success, Warning, Error, Tertiary };

struct Status {
    QString label;
    Tint tint = Tint::Accent;
    bool operator==(const Status &) const = default;
};

struct Ratings {
    qint64 count = 0;
    double average = 0;
    int mine = 0;
    bool operator==(const Ratings &) const = default;
};

struct Chip {
    QString label;
    Tint tint = Tint::None;
    bool operator==(const Chip &) const = default;
};

struct Button {
    QString label;
    Tint tint = Tint::Accent;
    QString icon; // "feedback", "reviewed", "live", "date"
    bool operator==(const Button &) const = default;
};

// The board's session with the link's id, else its target session.
KORVEL_APP_EXPORT std::optional<EventSessionRun> targetSession(const EventFeedbackBoard &board, std::optional<qint64> sessionId);
// The board covers the link's session (or no session was asked for).
KORVEL_APP_EXPORT bool boardCovers(const EventFeedbackBoard &board, std::optional<qint64> sessionId);
KORVEL_APP_EXPORT bool reviewed(bool isFeedback, bool isHost, const std::optional<EventFeedbackBoard> &board,
                                std::optional<qint64> sessionId);
KORVEL_APP_EXPORT Status status(const AcademyEvent &event, bool isFeedback, bool isHost, bool reviewed, const QDateTime &now,
                                const AppLocalizations &l10n = AppLocalizations::current());
KORVEL_APP_EXPORT Ratings ratings(const AcademyEvent &event, const std::optional<EventFeedbackBoard> &board,
                                  std::optional<qint64> sessionId, bool reviewed);
KORVEL_APP_EXPORT QString heldText(const AcademyEvent &event, const AppLocalizations &l10n = AppLocalizations::current());
// The chip beside the held text: the streak, else the missed count; none otherwise.
KORVEL_APP_EXPORT std::optional<Chip> streakOrMissed(const AcademyEvent &event, const AppLocalizations &l10n = AppLocalizations::current());
KORVEL_APP_EXPORT bool showsRecurrence(const AcademyEvent &event);
// None when the event has neither attendees nor a maximum.
KORVEL_APP_EXPORT std::optional<Chip> attendance(const AcademyEvent &event);
KORVEL_APP_EXPORT QString ratingText(const Ratings &ratings);
KORVEL_APP_EXPORT Button button(const AcademyEvent &event, bool isFeedback, bool isHost, bool reviewed, const Ratings &ratings,
                                const AppLocalizations &l10n = AppLocalizations::current());

// Manage rights: the teacher, the academy's owner, or a member holding the administrator bit
// 31, bit 3 or bit 19 of the 64-bit permission mask.
inline constexpr quint64 kManageEventBits = 0x80000000ULL | 0x8ULL | 0x80000ULL;
KORVEL_APP_EXPORT bool canManage(std::optional<qint64> viewerId, const AcademyEvent &event, std::optional<qint64> academyOwnerId,
                                 std::optional<quint64> memberPermissions);

} // namespace EventEmbedRules

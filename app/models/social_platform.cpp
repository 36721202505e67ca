#include "models/social_platform.h"

#include "l10n/app_localizations.h"
#include "models/record_icons.h"

#include <QStringList>

namespace {

using namespace Qt::StringLiterals;

struct PlatformInfo {
    QLatin1StringView id;
    QLatin1StringView brandName;
    QLatin1StringView handlePrefix;
    QLatin1StringView searchKeyword;
    QLatin1StringView inputHint;
    QRgb brandColor;
    const AppIconData *icon;
    // Hosts (or other markers) whose presence in pasted text names the platform.
    std::array<QLatin1StringView, 4> detectHosts; // unused slots are empty
};

// Only handles that are plain names get the "@" prefix; Telegram invites and YouTube channel
// paths are stored without one and must not gain it.
const std::array<PlatformInfo, SocialPlatform::count> &infos()
{
    using namespace RecordIcons;
    static const std::array<PlatformInfo, SocialPlatform::count> table = {{
        {"telegram"_L1, "Telegram"_L1, ""_L1, "tg"_L1, "@username"_L1, 0xFF229ED9, &kTelegram,
         {"t.me"_L1, "telegram.me"_L1, "telegram.dog"_L1, "web.telegram.org"_L1}},
        {"instagram"_L1, "Instagram"_L1, "@"_L1, "insta"_L1, "@username"_L1, 0xFFE4405F, &kInstagram,
         {"instagram.com"_L1, "instagr.am"_L1}},
        {"youtube"_L1, "YouTube"_L1, ""_L1, "video"_L1, "@channel"_L1, 0xFFFF0000, &kYoutube,
         {"youtube.com"_L1, "youtu.be"_L1, "m.youtube.com"_L1}},
        {"x"_L1, "X (Twitter)"_L1, "@"_L1, "twitter"_L1, "@username"_L1, 0xFF000000, &kX,
         {"x.com"_L1, "twitter.com"_L1, "mobile.twitter.com"_L1}},
        {"github"_L1, "GitHub"_L1, ""_L1, "git"_L1, "username"_L1, 0xFF181717, &kGithub,
         {"github.com"_L1, ".github.io"_L1}},
        {"figma"_L1, "Figma"_L1, "@"_L1, "design"_L1, "@username"_L1, 0xFFF24E1E, &kFigma, {"figma.com"_L1}},
        {"behance"_L1, "Behance"_L1, ""_L1, "portfolio"_L1, "username"_L1, 0xFF1769FF, &kBehance, {"behance.net"_L1}},
        {"dribbble"_L1, "Dribbble"_L1, ""_L1, "design"_L1, "username"_L1, 0xFFEA4C89, &kDribbble, {"dribbble.com"_L1}},
        {"gitlab"_L1, "GitLab"_L1, ""_L1, "git"_L1, "username"_L1, 0xFFFC6D26, &kGitlab, {"gitlab.com"_L1}},
        {"stackoverflow"_L1, "Stack Overflow"_L1, ""_L1, "stack"_L1, "12345/username"_L1, 0xFFF58025, &kStackOverflow,
         {"stackoverflow.com"_L1}},
        {"codepen"_L1, "CodePen"_L1, ""_L1, "pen"_L1, "username"_L1, 0xFF000000, &kCodePen, {"codepen.io"_L1}},
        {"devto"_L1, "Dev.to"_L1, ""_L1, "dev"_L1, "username"_L1, 0xFF0A0A0A, &kDevTo, {"dev.to"_L1}},
        {"rovariz"_L1, "Rovariz"_L1, ""_L1, "chat"_L1, "rovariz.gg/invite"_L1, 0xFF5865F2, &kRovariz,
         {"rovariz.gg"_L1, "rovariz.com"_L1}},
        {"tiktok"_L1, "TikTok"_L1, "@"_L1, "video"_L1, "@username"_L1, 0xFF000000, &kTiktok, {"tiktok.com"_L1}},
        {"linkedin"_L1, "LinkedIn"_L1, ""_L1, "work"_L1, "in/username"_L1, 0xFF0A66C2, &kLinkedIn,
         {"linkedin.com"_L1, "lnkd.in"_L1}},
        {"twitch"_L1, "Twitch"_L1, ""_L1, "stream"_L1, "username"_L1, 0xFF9146FF, &kTwitch, {"twitch.tv"_L1}},
        {"spotify"_L1, "Spotify"_L1, ""_L1, "music"_L1, "open.spotify.com/user/id"_L1, 0xFF1DB954, &kSpotify,
         {"spotify.com"_L1, "spotify.link"_L1}},
        {"steam"_L1, "Steam"_L1, ""_L1, "games"_L1, "steamcommunity.com/id/name"_L1, 0xFF171A21, &kSteam,
         {"steamcommunity.com"_L1, "store.steampowered.com"_L1, "s.team"_L1}},
        {"medium"_L1, "Medium"_L1, "@"_L1, "blog"_L1, "@username"_L1, 0xFF000000, &kMedium, {"medium.com"_L1}},
        {"patreon"_L1, "Patreon"_L1, ""_L1, "support"_L1, "username"_L1, 0xFFFF424D, &kPatreon, {"patreon.com"_L1}},
        {"facebook"_L1, "Facebook"_L1, ""_L1, "fb"_L1, "username"_L1, 0xFF1877F2, &kFacebook,
         {"facebook.com"_L1, "fb.com"_L1, "fb.me"_L1, "fb.watch"_L1}},
        {"threads"_L1, "Threads"_L1, "@"_L1, "meta"_L1, "@username"_L1, 0xFF000000, &kThreads, {"threads.net"_L1}},
        {"reddit"_L1, "Reddit"_L1, ""_L1, "forum"_L1, "u/username"_L1, 0xFFFF4500, &kReddit,
         {"reddit.com"_L1, "redd.it"_L1}},
        {"website"_L1, "Website"_L1, ""_L1, "site"_L1, "https://example.com"_L1, 0xFF6B7280, &kWebsite, {}},
    }};
    return table;
}

const PlatformInfo &info(SocialPlatform p)
{
    return infos()[size_t(p.value())];
}

bool isHostChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_';
}

// A host counts only as a whole name: "x.com" is found in "www.x.com/a" but not in
// "dropbox.com", "t.me" not in "chat.meetup.com". Markers starting with "." are suffixes.
bool containsHost(const QString &text, QLatin1StringView host)
{
    for (qsizetype from = text.indexOf(host); from >= 0; from = text.indexOf(host, from + 1)) {
        const qsizetype end = from + host.size();
        const bool startOk = host.startsWith(u'.') || from == 0 || !isHostChar(text.at(from - 1));
        const bool endOk = end == text.size() || (!isHostChar(text.at(end)) && text.at(end) != u'.');
        if (startOk && endOk)
            return true;
    }
    return false;
}

} // namespace

QString SocialPlatform::id() const { return info(*this).id; }
QString SocialPlatform::brandName() const { return info(*this).brandName; }
QString SocialPlatform::handlePrefix() const { return info(*this).handlePrefix; }
QString SocialPlatform::searchKeyword() const { return info(*this).searchKeyword; }
QString SocialPlatform::inputHint() const { return info(*this).inputHint; }
QColor SocialPlatform::brandColor() const { return QColor::fromRgba(info(*this).brandColor); }
AppIconData SocialPlatform::icon() const { return *info(*this).icon; }

QString SocialPlatform::localizedName(const AppLocalizations &localizations) const
{
    switch (m_value) {
    case youtube:
        return localizations.socialPlatformYouTube();
    case website:
        return localizations.socialPlatformWebsite();
    default:
        // Brand names read the same in every language.
        return brandName();
    }
}

const std::array<SocialPlatform, SocialPlatform::count> &SocialPlatform::all()
{
    static const auto list = [] {
        std::array<SocialPlatform, count> out;
        for (int i = 0; i < count; ++i)
            out[size_t(i)] = SocialPlatform(Value(i));
        return out;
    }();
    return list;
}

SocialPlatform SocialPlatform::fromId(const QString &text)
{
    const QString key = text.trimmed().toLower();
    if (key == "twitter"_L1)
        return x;
    if (key == "stack_overflow"_L1)
        return stackoverflow;
    if (key == "dev_to"_L1)
        return devto;
    const auto &table = infos();
    for (size_t i = 0; i < table.size(); ++i) {
        if (key == table[i].id)
            return SocialPlatform(Value(i));
    }
    return website;
}

std::optional<SocialPlatform> SocialPlatform::tryDetectPlatform(const QString &input)
{
    const QString text = input.trimmed().toLower();
    if (text.isEmpty())
        return std::nullopt;
    if (text.startsWith("tg://"_L1))
        return telegram;
    const auto &table = infos();
    for (size_t i = 0; i < table.size(); ++i) {
        for (QLatin1StringView host : table[i].detectHosts) {
            if (!host.isEmpty() && containsHost(text, host))
                return SocialPlatform(Value(i));
        }
    }
    if (text.startsWith("http://"_L1) || text.startsWith("https://"_L1) || text.startsWith("www."_L1))
        return website;
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 1 && text.size() - dot - 1 >= 2 && !text.contains(u' '))
        return website;
    return std::nullopt;
}

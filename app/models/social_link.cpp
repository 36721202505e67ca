#include "models/social_link.h"

#include "models/json_read.h"
#include "utils/app_clock.h"
#include "utils/web_address.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>

namespace {

using namespace Qt::StringLiterals;

QRegularExpression prefix(const QString &pattern)
{
    // Every pattern is a prefix, matched in any case.
    return QRegularExpression(u"^(?:"_s + pattern + u")"_s, QRegularExpression::CaseInsensitiveOption);
}

// Compiled once: views compute handles on every rebuild.
struct Patterns {
    const QString scheme = u"(?:https?://)?"_s;
    const QString www = u"(?:www\\.)?"_s;
    QString host(const QString &hostPattern) const { return scheme + www + hostPattern; }

    const QRegularExpression leadingAt = prefix(u"@+"_s);
    const QRegularExpression trailingSlashes{u"/+$"_s};
    const QRegularExpression leadingWww = prefix(u"www\\."_s);

    const QRegularExpression telegram = prefix(host(
        u"(?:t\\.me/s/|t\\.me/|(?:telegram\\.me|telegram\\.dog)/|web\\.telegram\\.org/[a-z0-9/#@]*)"_s));
    const QRegularExpression instagram = prefix(host(u"(?:instagram\\.com|instagr\\.am)/"_s));
    const QRegularExpression youtube = prefix(scheme + u"(?:www\\.|m\\.)?(?:youtube\\.com|youtu\\.be)/"_s);
    const QRegularExpression x = prefix(scheme + u"(?:www\\.|mobile\\.)?(?:x\\.com|twitter\\.com)/"_s);
    const QRegularExpression github = prefix(host(u"github\\.com/"_s));
    const QRegularExpression behance = prefix(host(u"behance\\.net/"_s));
    const QRegularExpression dribbble = prefix(host(u"dribbble\\.com/"_s));
    const QRegularExpression gitlab = prefix(host(u"gitlab\\.com/"_s));
    const QRegularExpression codepen = prefix(host(u"codepen\\.io/"_s));
    const QRegularExpression devto = prefix(host(u"dev\\.to/"_s));
    const QRegularExpression twitch = prefix(host(u"twitch\\.tv/"_s));
    const QRegularExpression figma = prefix(host(u"figma\\.com/@?"_s));
    const QRegularExpression tiktok = prefix(host(u"tiktok\\.com/@?"_s));
    const QRegularExpression medium = prefix(host(u"medium\\.com/@?"_s));
    const QRegularExpression threads = prefix(host(u"threads\\.net/@?"_s));
    const QRegularExpression stackoverflow = prefix(host(u"stackoverflow\\.com/users/"_s));
    const QRegularExpression patreon = prefix(host(u"patreon\\.com/"_s));
    const QRegularExpression facebook = prefix(host(u"facebook\\.com/"_s));
    const QRegularExpression rovarizInvite = prefix(host(u"rovariz\\.gg/"_s));
    const QRegularExpression linkedinPerson = prefix(u"(?:"_s + host(u"linkedin\\.com/"_s) + u")?in/"_s);
    const QRegularExpression linkedinCompany = prefix(host(u"linkedin\\.com/company/"_s));
    const QRegularExpression linkedinSchool = prefix(host(u"linkedin\\.com/school/"_s));
    const QRegularExpression spotifyUser = prefix(scheme + u"(?:open\\.)?spotify\\.com/user/"_s);
    const QRegularExpression spotifyArtist = prefix(scheme + u"(?:open\\.)?spotify\\.com/artist/"_s);
    const QRegularExpression spotifyShow = prefix(scheme + u"(?:open\\.)?spotify\\.com/show/"_s);
    const QRegularExpression spotifyAny = prefix(scheme + u"(?:open\\.)?spotify\\.com/"_s);
    const QRegularExpression steamId = prefix(host(u"steamcommunity\\.com/id/"_s));
    const QRegularExpression steamProfiles = prefix(host(u"steamcommunity\\.com/profiles/"_s));
    const QRegularExpression redditCommunity = prefix(u"(?:"_s + host(u"reddit\\.com/"_s) + u")?r/"_s);
    const QRegularExpression redditUser = prefix(host(u"reddit\\.com/(?:user|u)/"_s) + u"|u/"_s);
};

const Patterns &platformPatterns()
{
    static const Patterns p;
    return p;
}

QString removed(const QString &text, const QRegularExpression &re)
{
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? text.mid(m.capturedEnd()) : text;
}

QString replaced(const QString &text, const QRegularExpression &re, QLatin1StringView with)
{
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? with + text.mid(m.capturedEnd()) : text;
}

QString stripSlashes(QString text)
{
    while (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

// Removes a host prefix, leading at signs and trailing slashes.
QString plainName(const QString &text, const QRegularExpression &hostPrefix)
{
    return stripSlashes(removed(removed(text, hostPrefix), platformPatterns().leadingAt));
}

bool startsWithAny(const QString &text, std::initializer_list<QLatin1StringView> prefixes)
{
    for (QLatin1StringView p : prefixes) {
        if (text.startsWith(p, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

struct Normalised {
    QString value;
    QString url;
};

QString hostAndPath(const QUrl &url)
{
    QString out = removed(url.host(), platformPatterns().leadingWww);
    const QString path = url.path();
    if (!path.isEmpty() && path != "/"_L1)
        out += path;
    return out;
}

std::optional<Normalised> normaliseWebsite(const QString &trimmed)
{
    const bool hasScheme = trimmed.startsWith("http://"_L1, Qt::CaseInsensitive)
        || trimmed.startsWith("https://"_L1, Qt::CaseInsensitive);
    // Shown and opened alike: the host a browser would open.
    const QString text = WebAddress::browserForm(hasScheme ? trimmed : u"https://"_s + trimmed);
    const QUrl url(text);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return Normalised{stripSlashes(hostAndPath(url)), text};
}

std::optional<Normalised> normalise(const QString &remainder, SocialPlatform platform)
{
    const Patterns &p = platformPatterns();
    auto at = [](const QString &name, QLatin1StringView base) {
        return Normalised{u"@"_s + name, base + name};
    };
    auto plain = [](const QString &name, QLatin1StringView base) { return Normalised{name, base + name}; };
    QString name;
    Normalised out;
    switch (platform.value()) {
    case SocialPlatform::telegram:
        name = plainName(remainder, p.telegram);
        if (name.startsWith(u'+') || name.startsWith("joinchat/"_L1, Qt::CaseInsensitive))
            out = {u"t.me/"_s + name, u"https://t.me/"_s + name};
        else
            out = at(name, "https://t.me/"_L1);
        break;
    case SocialPlatform::instagram:
        name = plainName(remainder, p.instagram);
        out = at(name, "https://instagram.com/"_L1);
        break;
    case SocialPlatform::youtube:
        // A leading "@" after the host stays and selects the as-is form.
        name = stripSlashes(removed(remainder, p.youtube));
        if (startsWithAny(name, {"@"_L1, "c/"_L1, "channel/"_L1, "user/"_L1}))
            out = plain(name, "https://youtube.com/"_L1);
        else
            out = at(name, "https://youtube.com/@"_L1);
        break;
    case SocialPlatform::x:
        name = plainName(remainder, p.x);
        out = at(name, "https://x.com/"_L1);
        break;
    case SocialPlatform::github:
        name = plainName(remainder, p.github);
        out = plain(name, "https://github.com/"_L1);
        break;
    case SocialPlatform::behance:
        name = plainName(remainder, p.behance);
        out = plain(name, "https://behance.net/"_L1);
        break;
    case SocialPlatform::dribbble:
        name = plainName(remainder, p.dribbble);
        out = plain(name, "https://dribbble.com/"_L1);
        break;
    case SocialPlatform::gitlab:
        name = plainName(remainder, p.gitlab);
        out = plain(name, "https://gitlab.com/"_L1);
        break;
    case SocialPlatform::codepen:
        name = plainName(remainder, p.codepen);
        out = plain(name, "https://codepen.io/"_L1);
        break;
    case SocialPlatform::devto:
        name = plainName(remainder, p.devto);
        out = plain(name, "https://dev.to/"_L1);
        break;
    case SocialPlatform::twitch:
        name = plainName(remainder, p.twitch);
        out = plain(name, "https://twitch.tv/"_L1);
        break;
    case SocialPlatform::figma:
        name = plainName(remainder, p.figma);
        out = at(name, "https://figma.com/@"_L1);
        break;
    case SocialPlatform::tiktok:
        name = plainName(remainder, p.tiktok);
        out = at(name, "https://tiktok.com/@"_L1);
        break;
    case SocialPlatform::medium:
        name = plainName(remainder, p.medium);
        out = at(name, "https://medium.com/@"_L1);
        break;
    case SocialPlatform::threads:
        name = plainName(remainder, p.threads);
        out = at(name, "https://threads.net/@"_L1);
        break;
    case SocialPlatform::stackoverflow:
        name = stripSlashes(removed(remainder, p.stackoverflow));
        out = plain(name, "https://stackoverflow.com/users/"_L1);
        break;
    case SocialPlatform::patreon:
        name = stripSlashes(removed(remainder, p.patreon));
        out = plain(name, "https://patreon.com/"_L1);
        break;
    case SocialPlatform::facebook:
        name = stripSlashes(removed(remainder, p.facebook));
        out = plain(name, "https://facebook.com/"_L1);
        break;
    case SocialPlatform::rovariz:
        if (p.rovarizInvite.match(remainder).hasMatch()) {
            name = stripSlashes(removed(remainder, p.rovarizInvite));
            out = {u"rovariz.gg/"_s + name, u"https://rovariz.gg/"_s + name};
        } else {
            name = removed(remainder, p.leadingAt); // a user id, kept as typed
            out = plain(name, "https://rovariz.com/users/"_L1);
        }
        break;
    case SocialPlatform::linkedin: {
        QString rest = removed(remainder, p.linkedinPerson);
        rest = replaced(rest, p.linkedinCompany, "company/"_L1);
        rest = replaced(rest, p.linkedinSchool, "school/"_L1);
        name = stripSlashes(rest);
        const QString value = startsWithAny(name, {"company/"_L1, "school/"_L1}) ? name : u"in/"_s + name;
        out = {value, u"https://linkedin.com/"_s + value};
        break;
    }
    case SocialPlatform::spotify: {
        QString rest = removed(remainder, p.spotifyUser);
        rest = replaced(rest, p.spotifyArtist, "artist/"_L1);
        rest = replaced(rest, p.spotifyShow, "show/"_L1);
        name = stripSlashes(removed(rest, p.spotifyAny));
        if (startsWithAny(name, {"artist/"_L1, "show/"_L1}))
            out = plain(name, "https://open.spotify.com/"_L1);
        else
            out = plain(name, "https://open.spotify.com/user/"_L1);
        break;
    }
    case SocialPlatform::steam:
        name = stripSlashes(replaced(removed(remainder, p.steamId), p.steamProfiles, "profiles/"_L1));
        if (name.startsWith("profiles/"_L1, Qt::CaseInsensitive))
            out = plain(name, "https://steamcommunity.com/"_L1);
        else
            out = plain(name, "https://steamcommunity.com/id/"_L1);
        break;
    case SocialPlatform::reddit:
        if (p.redditCommunity.match(remainder).hasMatch()) {
            name = stripSlashes(removed(remainder, p.redditCommunity));
            out = {u"r/"_s + name, u"https://reddit.com/r/"_s + name};
        } else {
            name = stripSlashes(removed(remainder, p.redditUser));
            out = {u"u/"_s + name, u"https://reddit.com/user/"_s + name};
        }
        break;
    case SocialPlatform::website:
        return std::nullopt; // handled by the caller
    }
    if (name.isEmpty())
        return std::nullopt;
    return out;
}

} // namespace

SocialLink SocialLink::fromJson(const QJsonObject &json)
{
    auto text = [&](QLatin1StringView key, const QString &fallback = QString()) {
        return JsonRead::anyAsText(json.value(key)).value_or(fallback);
    };
    SocialLink link;
    link.id = text("id"_L1);
    link.platform = text("platform"_L1, u"website"_s);
    link.value = text("value"_L1);
    link.url = text("url"_L1);
    link.label = text("label"_L1);
    const QJsonValue featured = json.value("is_featured"_L1);
    link.isFeatured = (featured.isBool() && featured.toBool()) || (featured.isDouble() && featured.toDouble() == 1.0)
        || (json.value("isFeatured"_L1).isBool() && json.value("isFeatured"_L1).toBool());
    return link;
}

OrderedJson SocialLink::toJson() const
{
    OrderedJson o = OrderedJson::object();
    o.insert(u"id"_s, id);
    o.insert(u"platform"_s, platform);
    o.insert(u"value"_s, value);
    o.insert(u"url"_s, url);
    if (!label.isEmpty())
        o.insert(u"label"_s, label);
    if (isFeatured)
        o.insert(u"is_featured"_s, true);
    return o;
}

std::optional<SocialLink> SocialLink::parse(const QString &input, SocialPlatform platform, const QString &id,
                                            const QString &label)
{
    const QString trimmed = input.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (startsWithAny(trimmed, {"javascript:"_L1, "data:"_L1, "vbscript:"_L1}))
        return std::nullopt;

    std::optional<Normalised> normalised;
    if (platform == SocialPlatform::website) {
        normalised = normaliseWebsite(trimmed);
    } else {
        QString remainder = removed(trimmed, platformPatterns().leadingAt);
        // Tracking parameters and fragments are no part of a profile address.
        if (const qsizetype q = remainder.indexOf(u'?'); q >= 0)
            remainder.truncate(q);
        if (const qsizetype h = remainder.indexOf(u'#'); h >= 0)
            remainder.truncate(h);
        normalised = normalise(remainder, platform);
    }
    if (!normalised)
        return std::nullopt;

    SocialLink link;
    link.id = !id.isEmpty() ? id
                            : platform.id() + u'_' + QString::number(AppClock::nowMs()) + u'_'
            + QString::number(qHash(trimmed, 0) % 1000);
    link.platform = platform.id();
    link.value = normalised->value;
    link.url = normalised->url;
    link.label = label.trimmed();
    return link;
}

QString SocialLink::handleOrUsername() const
{
    if (!value.isEmpty() && !value.startsWith("http://"_L1) && !value.startsWith("https://"_L1)
        && !value.startsWith("www."_L1)) {
        const SocialPlatform p = resolvedPlatform();
        if (p.handlePrefix() == "@"_L1 && p != SocialPlatform::website && !value.startsWith(u'@'))
            return u"@"_s + value;
        return value;
    }
    const QString source = !url.isEmpty() ? url : value;
    if (!source.isEmpty()) {
        // An id is passed so no id is generated for this throw-away link.
        const auto parsed = parse(source, resolvedPlatform(), u"_"_s);
        if (parsed && !parsed->value.isEmpty())
            return parsed->value;
    }
    return displayValue();
}

QString SocialLink::displayValue() const
{
    if (!value.isEmpty())
        return value;
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return url;
    return hostAndPath(parsed);
}

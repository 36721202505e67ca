#include "views/common/app_emoji_model.h"

#include "l10n/app_localizations.h"
#include "models/custom_emoji.h"
#include "views/common/emoji_details_lookup.h"
#include "views/common/emoji_media_source.h"
#include "views/common/emoji_rules.h"

AppEmojiModel::AppEmojiModel(QObject *parent) : QObject(parent) {}

AppEmojiModel::~AppEmojiModel()
{
    // A fetch still on its way finds another generation and a dead view.
    ++m_generation;
    *m_alive = false;
    disconnect(m_mediaConnection);
}

void AppEmojiModel::clearLabelCache()
{
    EmojiLabelCache::clear();
}

void AppEmojiModel::setEmoji(const QString &emoji)
{
    if (emoji == m_emoji)
        return;
    m_emoji = emoji;
    ++m_generation;
    m_lastFetchedId = 0;
    m_resolved = false;
    syncListening();
    m_signature = computeSignature();
    resolveCustom();
    rebuild();
    emit emojiChanged();
}

bool AppEmojiModel::listensForMedia() const
{
    const QString text = m_emoji.trimmed();
    return !text.isEmpty() && (CustomEmoji::tryParseTag(text) || EmojiRules::shortcodeName(text));
}

void AppEmojiModel::syncListening()
{
    const bool want = listensForMedia();
    if (want == m_listening)
        return;
    m_listening = want;
    disconnect(m_mediaConnection);
    if (want)
        m_mediaConnection = connect(&EmojiMediaSource::instance(), &EmojiMediaSource::changed, this, &AppEmojiModel::onMediaChanged);
}

void AppEmojiModel::onMediaChanged()
{
    if (m_frameScheduled)
        return;
    m_frameScheduled = true;
    std::weak_ptr<bool> alive = m_alive;
    AppTimer::current().schedule(0, [this, alive] {
        if (alive.expired())
            return;
        refreshAfterFrame();
    });
}

void AppEmojiModel::refreshAfterFrame()
{
    m_frameScheduled = false;
    const auto tag = CustomEmoji::tryParseTag(m_emoji.trimmed());
    if (tag && m_resolved && !EmojiMediaSource::instance().emojiById(tag->id)) {
        m_lastFetchedId = 0;
        m_resolved = false;
    }
    resolveCustom();
    const QString signature = computeSignature();
    if (signature != m_signature) {
        m_signature = signature;
        rebuild();
    }
}

void AppEmojiModel::resolveCustom()
{
    const auto tag = CustomEmoji::tryParseTag(m_emoji.trimmed());
    if (!tag)
        return;
    if (EmojiMediaSource::instance().emojiById(tag->id)) {
        m_resolved = true;
        return;
    }
    if (tag->id == m_lastFetchedId || (tag->extra && EmojiRules::isPictureAddress(*tag->extra)))
        return;
    m_lastFetchedId = tag->id;
    const quint64 generation = m_generation;
    std::weak_ptr<bool> alive = m_alive;
    EmojiDetailsLookup::fetchEmojiById(tag->id, [this, alive, generation](std::optional<CustomEmoji> found) {
        if (alive.expired() || generation != m_generation || !found)
            return;
        // The answer stands in for the loaded emoji until the media services know it.
        m_pictureUrl = EmojiRules::isPictureAddress(found->assetUrl) ? found->assetUrl : m_pictureUrl;
        m_face = m_pictureUrl.isEmpty() ? QStringLiteral("fallback") : QStringLiteral("picture");
        m_label = u':' + found->name + u':';
        ++m_rebuilds;
        emit resolvedChanged();
    });
}

QString AppEmojiModel::computeSignature() const
{
    const QString text = m_emoji.trimmed();
    const EmojiMediaSource &media = EmojiMediaSource::instance();
    if (const auto tag = CustomEmoji::tryParseTag(text)) {
        const auto loaded = media.emojiById(tag->id);
        return QStringLiteral("id:") + QString::number(tag->id) + u'|' + (loaded ? loaded->name : tag->name) + u'|'
               + (loaded ? loaded->assetUrl : tag->extra.value_or(QString()));
    }
    if (const auto name = EmojiRules::shortcodeName(text)) {
        if (const auto custom = media.emojiByName(*name))
            return QStringLiteral("sc:") + *name + u'|' + QString::number(custom->id) + u'|' + custom->assetUrl;
        return QStringLiteral("sc:") + *name + QStringLiteral("|none");
    }
    return {};
}

void AppEmojiModel::rebuild()
{
    const QString text = m_emoji.trimmed();
    const EmojiMediaSource &media = EmojiMediaSource::instance();
    m_text.clear();
    m_pictureUrl.clear();
    m_label.clear();
    if (text.isEmpty()) {
        m_face = QStringLiteral("empty");
    } else if (const auto tag = CustomEmoji::tryParseTag(text)) {
        const auto loaded = media.emojiById(tag->id);
        m_label = u':' + (loaded ? loaded->name : tag->name) + u':';
        if (loaded && EmojiRules::isPictureAddress(loaded->assetUrl))
            m_pictureUrl = loaded->assetUrl;
        else if (tag->extra && EmojiRules::isPictureAddress(*tag->extra))
            m_pictureUrl = *tag->extra;
        m_face = m_pictureUrl.isEmpty() ? QStringLiteral("fallback") : QStringLiteral("picture");
    } else if (EmojiRules::isPictureAddress(text)) {
        m_pictureUrl = text;
        m_face = QStringLiteral("picture");
    } else {
        const auto name = EmojiRules::shortcodeName(text);
        const auto custom = name ? media.emojiByName(*name) : std::nullopt;
        if (custom) {
            m_label = u':' + custom->name + u':';
            if (EmojiRules::isPictureAddress(custom->assetUrl))
                m_pictureUrl = custom->assetUrl;
            m_face = m_pictureUrl.isEmpty() ? QStringLiteral("fallback") : QStringLiteral("picture");
        } else {
            std::optional<QString> character = name ? EmojiRules::builtinEmoji(*name) : std::nullopt;
            if (!character && name) {
                if (const auto item = media.findByName(*name))
                    character = item->emoji;
            }
            m_text = character.value_or(text);
            m_face = QStringLiteral("text");
            const QString shortcode = character && name ? *name : QString();
            const QString emojiChar = m_text;
            const AppLocalizations l10n = AppLocalizations::current();
            m_label = EmojiLabelCache::lookup(l10n.localeName(), emojiChar, shortcode, [&media, emojiChar, shortcode] {
                const auto item = media.findByEmoji(emojiChar);
                const QString sc = !shortcode.isEmpty() ? shortcode : (item ? item->shortcode : QString());
                const QString label = sc.isEmpty() ? QString() : u':' + sc + u':';
                const QString itemName = item ? item->localizedName : QString();
                return label.isEmpty() ? itemName : EmojiRules::unicodeLabel(label, itemName);
            });
        }
    }
    ++m_rebuilds;
    emit resolvedChanged();
}

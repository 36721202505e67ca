#include "views/chat/custom_emoji_picker_state.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n.h"
#include "services/academy_media_service.h"
#include "services/recent_emojis_service.h"
#include "services/twemoji_service.h"

#include <QTextBoundaryFinder>

namespace {

QString initialOf(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("A");
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = finder.toNextBoundary();
    return name.left(end > 0 ? end : 1).toUpper();
}

} // namespace

CustomEmojiPickerState::CustomEmojiPickerState(QObject *parent)
    : CustomEmojiPickerState(EmojiPickerSource::services(), AppTimer::current(), parent)
{
    connect(&RecentEmojisService::instance(), &RecentEmojisService::changed, this,
            &CustomEmojiPickerState::onMediaStateChanged);
    connect(&AcademyMediaService::instance(), &AcademyMediaService::mediaRevisionChanged, this,
            &CustomEmojiPickerState::onMediaStateChanged);
    // Category titles are texts of the current language.
    connect(L10n::instance(), &L10n::languageChanged, this, [this] {
        refreshEmojis();
        refreshStickers();
    });
}

CustomEmojiPickerState::CustomEmojiPickerState(EmojiPickerSource source, AppTimer &timer, QObject *parent)
    : QObject(parent), m_source(std::move(source)), m_timer(&timer)
{
    refreshEmojis();
    refreshStickers();
}

CustomEmojiPickerState::~CustomEmojiPickerState()
{
    if (m_emojiTimer)
        m_timer->cancel(m_emojiTimer);
    if (m_stickerTimer)
        m_timer->cancel(m_stickerTimer);
}

const QStringList &CustomEmojiPickerState::unicodeCategoryNames()
{
    static const QStringList names{"Smileys",      "Gestures",           "Hearts & Symbols", "Animals & Nature",
                                   "Food & Drink", "Activities & Places", "Objects"};
    return names;
}

QString CustomEmojiPickerState::categoryDisplayName(const QString &name, const AppLocalizations &t)
{
    if (name == u"Recent")
        return t.emojiCategoryRecent();
    if (name == u"Smileys")
        return t.emojiCategorySmileys();
    if (name == u"Gestures")
        return t.emojiCategoryGestures();
    if (name == u"Hearts & Symbols")
        return t.emojiCategoryHearts() + QStringLiteral(" & ") + t.emojiCategorySymbols();
    if (name == u"Animals & Nature")
        return t.emojiCategoryAnimals();
    if (name == u"Food & Drink")
        return t.emojiCategoryFood();
    if (name == u"Activities & Places")
        return t.emojiCategoryActivities();
    if (name == u"Objects")
        return t.emojiCategoryObjects();
    return name;
}

QList<EmojiCategoryEntry> CustomEmojiPickerState::emojiCategoryEntries() const
{
    QList<EmojiCategoryEntry> entries{{QStringLiteral("recent"), QStringLiteral("Recent"), {}}};
    for (const AcademyEmojiGroup &group : m_source.emojiGroups())
        if (!group.emojis.isEmpty())
            entries.append(EmojiCategoryEntry{QStringLiteral("academy"), QStringLiteral("academy_") + QString::number(group.academyId), group});
    for (const QString &name : unicodeCategoryNames())
        entries.append(EmojiCategoryEntry{QStringLiteral("unicode"), name, {}});
    return entries;
}

QList<StickerCategoryEntry> CustomEmojiPickerState::stickerCategoryEntries() const
{
    QList<StickerCategoryEntry> entries;
    if (!m_source.recentStickers().isEmpty())
        entries.append(StickerCategoryEntry{QStringLiteral("recent"), {}});
    for (const AcademyStickerGroup &group : m_source.stickerGroups())
        if (!group.stickers.isEmpty())
            entries.append(StickerCategoryEntry{QStringLiteral("academy"), group});
    return entries;
}

void CustomEmojiPickerState::setReactionMode(bool on)
{
    if (m_reactionMode == on)
        return;
    m_reactionMode = on;
    emit modeChanged();
    refreshEmojis();
}

void CustomEmojiPickerState::setStickersEnabled(bool on)
{
    if (m_stickersEnabled == on)
        return;
    m_stickersEnabled = on;
    emit modeChanged();
}

void CustomEmojiPickerState::setGifsEnabled(bool on)
{
    if (m_gifsEnabled == on)
        return;
    m_gifsEnabled = on;
    emit modeChanged();
}

void CustomEmojiPickerState::setInitialTab(int tab)
{
    if (tab < Emojis || tab > Gifs || tab == m_currentTab)
        return;
    m_currentTab = tab;
    emit currentTabChanged();
}

bool CustomEmojiPickerState::selectTab(int tab)
{
    if (tab == m_currentTab || tab < Emojis || tab > Gifs)
        return false;
    if ((tab == Stickers && !m_stickersEnabled) || (tab == Gifs && !m_gifsEnabled))
        return false;
    m_currentTab = tab;
    emit currentTabChanged();
    if (tab == Gifs && !m_gifLoadedOnce && !m_gifLoading)
        emit gifLoadRequested();
    return true;
}

// Emoji tab

QString CustomEmojiPickerState::emojiGridSignature() const
{
    return m_appliedEmojiQuery + u'_' + m_emojiCategoryId + u'_' + QString::number(m_emojiItems.rowCount()) + u'_'
         + QString::number(m_mediaRevision);
}

void CustomEmojiPickerState::setEmojiSearchText(const QString &text)
{
    if (m_emojiSearchText == text)
        return;
    m_emojiSearchText = text;
    emit emojiSearchTextChanged();
    setHoveredEmoji({});
    const QString query = TwemojiService::trimmed(text);
    if (m_emojiTimer) {
        m_timer->cancel(m_emojiTimer);
        m_emojiTimer = 0;
    }
    if (!query.isEmpty()) {
        m_emojiTimer = m_timer->schedule(searchDelayMs, [this, query] {
            m_emojiTimer = 0;
            if (query != m_appliedEmojiQuery)
                applyEmojiQuery(query);
        });
    } else if (!m_appliedEmojiQuery.isEmpty()) {
        applyEmojiQuery(QString());
    }
}

void CustomEmojiPickerState::applyEmojiQuery(const QString &query)
{
    m_appliedEmojiQuery = query;
    refreshEmojis();
    emit gridJumpRequested(Emojis);
}

QString CustomEmojiPickerState::academyNameOf(qint64 academyId) const
{
    for (const AcademyEmojiGroup &group : m_source.emojiGroups())
        if (group.academyId == academyId)
            return group.academyName;
    return {};
}

QVariantMap CustomEmojiPickerState::customRow(const CustomEmoji &emoji, const std::optional<QString> &academyName) const
{
    return {{"key", QStringLiteral("custom_") + QString::number(emoji.id)},
            {"emoji", emoji.tag()},
            {"name", emoji.name},
            {"shortcode", emoji.shortcode()},
            {"pictureUrl", emoji.assetUrl},
            {"isCustom", true},
            {"isAnimated", emoji.isAnimated},
            {"academyName", academyName.value_or(QString())},
            {"itemId", emoji.idText()}};
}

QVariantMap CustomEmojiPickerState::catalogueRow(const TwemojiItem &item)
{
    return {{"key", item.emoji},
            {"emoji", item.emoji},
            {"name", item.localizedName()},
            {"shortcode", TwemojiService::shortcodeFor(item.emoji)},
            {"isCustom", false},
            {"isAnimated", false}};
}

QList<QVariantMap> CustomEmojiPickerState::recentEmojiRows() const
{
    QList<QVariantMap> rows;
    for (const QString &text : m_source.recentEmojis(m_reactionMode)) {
        if (const auto tag = CustomEmoji::tryParseTag(text)) {
            if (const auto known = m_source.emojiById(tag->id)) {
                rows.append(customRow(*known, known->academyName ? known->academyName : academyNameOf(known->academyId)));
            } else {
                // Still pickable: the tag is rebuilt from what it carries.
                CustomEmoji bare;
                bare.id = tag->id;
                bare.name = tag->name;
                bare.isAnimated = tag->animated;
                bare.assetUrl = tag->extra.value_or(QString());
                rows.append(customRow(bare, std::nullopt));
            }
            continue;
        }
        const QString key = QString(text).remove(u':').toLower();
        if (const auto custom = m_source.emojiByName(key)) {
            rows.append(customRow(*custom, custom->academyName ? custom->academyName : academyNameOf(custom->academyId)));
            continue;
        }
        const TwemojiItem *item = TwemojiService::findByName(key);
        if (!item)
            item = TwemojiService::findByEmoji(text);
        if (item) {
            rows.append(catalogueRow(*item));
            continue;
        }
        const QRegularExpressionMatch match = TwemojiService::emojiRegex().match(text);
        if (match.hasMatch() && match.capturedStart() == 0 && match.capturedLength() == text.size()) {
            const QString slug = TwemojiService::shortcodeSlugFor(text);
            rows.append(QVariantMap{{"key", text},
                         {"emoji", text},
                         {"name", TwemojiService::humanizeSlug(slug)},
                         {"shortcode", u':' + slug + u':'},
                         {"isCustom", false},
                         {"isAnimated", false}});
        }
    }
    return rows;
}

void CustomEmojiPickerState::refreshEmojis()
{
    const QList<EmojiCategoryEntry> categories = emojiCategoryEntries();
    QList<QVariantMap> rows;
    if (!m_appliedEmojiQuery.isEmpty()) {
        for (const CustomEmoji &emoji : m_source.searchEmojis(m_appliedEmojiQuery))
            rows.append(customRow(emoji, emoji.academyName ? emoji.academyName : academyNameOf(emoji.academyId)));
        for (const TwemojiItem *item : TwemojiService::search(m_appliedEmojiQuery))
            rows.append(catalogueRow(*item));
    } else {
        // A category that disappeared falls back to Recent.
        qsizetype index = 0;
        for (qsizetype i = 0; i < categories.size(); ++i)
            if (categories[i].id() == m_emojiCategoryId) {
                index = i;
                break;
            }
        const EmojiCategoryEntry &entry = categories[index];
        m_emojiCategoryIndex = int(index);
        m_emojiCategoryId = entry.id();
        if (entry.kind == u"recent") {
            rows = recentEmojiRows();
        } else if (entry.kind == u"academy") {
            for (const CustomEmoji &emoji : entry.group.emojis)
                rows.append(customRow(emoji, entry.group.academyName));
        } else {
            for (const auto &[name, items] : TwemojiService::categories())
                if (name == entry.name)
                    for (const TwemojiItem *item : items)
                        rows.append(catalogueRow(*item));
        }
    }
    const AppLocalizations t = AppLocalizations::current();
    QVariantList views;
    for (const EmojiCategoryEntry &entry : categories) {
        const bool academy = entry.kind == u"academy";
        views.append(QVariantMap{{"id", entry.id()},
                                 {"kind", entry.kind},
                                 {"name", entry.name},
                                 {"title", academy ? entry.group.academyName : categoryDisplayName(entry.name, t)},
                                 {"iconUrl", entry.group.academyIcon},
                                 {"initial", academy ? initialOf(entry.group.academyName) : QString()}});
    }
    m_emojiCategoryViews = views;
    m_emojiItems.setRows(std::move(rows));
    emit emojiViewChanged();
}

bool CustomEmojiPickerState::selectEmojiCategory(int index)
{
    if (index == m_emojiCategoryIndex || index < 0 || index >= m_emojiCategoryViews.size())
        return false;
    setHoveredEmoji({});
    m_emojiCategoryIndex = index;
    m_emojiCategoryId = m_emojiCategoryViews.at(index).toMap().value("id").toString();
    refreshEmojis();
    emit gridJumpRequested(Emojis);
    return true;
}

void CustomEmojiPickerState::setHoveredEmoji(const QVariantMap &info)
{
    if (m_hoveredEmoji == info)
        return;
    m_hoveredEmoji = info;
    emit hoveredEmojiChanged();
}

void CustomEmojiPickerState::previewEmoji(int row)
{
    setHoveredEmoji(m_emojiItems.get(row));
}

void CustomEmojiPickerState::hoverEmoji(int row, bool hovered)
{
    const QVariantMap item = m_emojiItems.get(row);
    if (hovered)
        setHoveredEmoji(item);
    else if (!item.isEmpty() && m_hoveredEmoji.value("key") == item.value("key"))
        setHoveredEmoji({});
}

void CustomEmojiPickerState::selectEmoji(int row)
{
    const QString text = m_emojiItems.get(row).value("emoji").toString();
    if (text.isEmpty())
        return;
    if (m_source.recordEmoji)
        m_source.recordEmoji(text, m_reactionMode);
    emit emojiSelected(text);
}

// Sticker tab

QString CustomEmojiPickerState::stickerGridSignature() const
{
    return m_appliedStickerQuery + u'_' + m_stickerCategoryId + u'_' + QString::number(m_stickerItems.rowCount())
         + u'_' + QString::number(m_mediaRevision);
}

void CustomEmojiPickerState::setStickerSearchText(const QString &text)
{
    if (m_stickerSearchText == text)
        return;
    m_stickerSearchText = text;
    emit stickerSearchTextChanged();
    setHoveredSticker({});
    const QString query = TwemojiService::trimmed(text);
    if (m_stickerTimer) {
        m_timer->cancel(m_stickerTimer);
        m_stickerTimer = 0;
    }
    if (!query.isEmpty()) {
        m_stickerTimer = m_timer->schedule(searchDelayMs, [this, query] {
            m_stickerTimer = 0;
            if (query != m_appliedStickerQuery)
                applyStickerQuery(query);
        });
    } else if (!m_appliedStickerQuery.isEmpty()) {
        applyStickerQuery(QString());
    }
}

void CustomEmojiPickerState::applyStickerQuery(const QString &query)
{
    m_appliedStickerQuery = query;
    refreshStickers();
    emit gridJumpRequested(Stickers);
}

QVariantMap CustomEmojiPickerState::stickerRow(const Sticker &sticker)
{
    return {{"key", QStringLiteral("sticker_") + sticker.idText() + u'_' + sticker.assetUrl},
            {"name", sticker.name},
            {"pictureUrl", sticker.assetUrl},
            {"isAnimated", sticker.isAnimated},
            {"academyName", sticker.academyName.value_or(QString())},
            {"description", sticker.description},
            {"itemId", sticker.idText()},
            {"emoji", sticker.format.toUpper()}};
}

void CustomEmojiPickerState::refreshStickers()
{
    const QList<StickerCategoryEntry> categories = stickerCategoryEntries();
    QList<Sticker> shown;
    if (!m_appliedStickerQuery.isEmpty()) {
        shown = m_source.searchStickers(m_appliedStickerQuery);
    } else if (!categories.isEmpty()) {
        // The selection is held by id: a recent group appearing first keeps the academy chosen.
        qsizetype index = 0;
        for (qsizetype i = 0; i < categories.size(); ++i)
            if (categories[i].id() == m_stickerCategoryId) {
                index = i;
                break;
            }
        m_stickerCategoryIndex = int(index);
        m_stickerCategoryId = categories[index].id();
        shown = categories[index].kind == u"recent" ? m_source.recentStickers() : categories[index].group.stickers;
    }
    const AppLocalizations t = AppLocalizations::current();
    QVariantList views;
    for (const StickerCategoryEntry &entry : categories) {
        const bool recent = entry.kind == u"recent";
        views.append(QVariantMap{{"id", entry.id()},
                                 {"kind", entry.kind},
                                 {"title", recent ? t.recentStickers() : entry.group.academyName},
                                 {"iconUrl", entry.group.academyIcon},
                                 {"initial", recent ? QString() : initialOf(entry.group.academyName)}});
    }
    m_stickerCategoryViews = views;
    QList<QVariantMap> rows;
    for (const Sticker &sticker : shown)
        rows.append(stickerRow(sticker));
    m_shownStickers = shown;
    m_stickerItems.setRows(std::move(rows));
    emit stickerViewChanged();
}

bool CustomEmojiPickerState::selectStickerCategory(int index)
{
    if (index == m_stickerCategoryIndex || index < 0 || index >= m_stickerCategoryViews.size())
        return false;
    setHoveredSticker({});
    m_stickerCategoryIndex = index;
    m_stickerCategoryId = m_stickerCategoryViews.at(index).toMap().value("id").toString();
    refreshStickers();
    emit gridJumpRequested(Stickers);
    return true;
}

void CustomEmojiPickerState::setHoveredSticker(const QVariantMap &info)
{
    if (m_hoveredSticker == info)
        return;
    m_hoveredSticker = info;
    emit hoveredStickerChanged();
}

void CustomEmojiPickerState::previewSticker(int row)
{
    setHoveredSticker(m_stickerItems.get(row));
}

void CustomEmojiPickerState::hoverSticker(int row, bool hovered)
{
    const QVariantMap item = m_stickerItems.get(row);
    if (hovered)
        setHoveredSticker(item);
    else if (!item.isEmpty() && m_hoveredSticker.value("itemId") == item.value("itemId"))
        setHoveredSticker({});
}

void CustomEmojiPickerState::selectSticker(int row)
{
    if (row < 0 || row >= m_shownStickers.size())
        return;
    const Sticker sticker = m_shownStickers.at(row);
    if (m_source.recordSticker)
        m_source.recordSticker(sticker);
    emit stickerSelected(QVariant::fromValue(sticker));
}

// Shared

bool CustomEmojiPickerState::unwindSearch()
{
    switch (m_currentTab) {
    case Emojis:
        if (!m_emojiSearchText.isEmpty()) {
            setEmojiSearchText(QString());
            return true;
        }
        if (m_emojiCategoryId == u"recent")
            return false;
        setHoveredEmoji({});
        m_emojiCategoryId = QStringLiteral("recent");
        m_emojiCategoryIndex = 0;
        refreshEmojis();
        emit gridJumpRequested(Emojis);
        return true;
    case Stickers: {
        if (!m_stickerSearchText.isEmpty()) {
            setStickerSearchText(QString());
            return true;
        }
        if (m_stickerCategoryViews.isEmpty())
            return false;
        const QString first = m_stickerCategoryViews.first().toMap().value("id").toString();
        if (m_stickerCategoryId == first)
            return false;
        setHoveredSticker({});
        m_stickerCategoryId = first;
        m_stickerCategoryIndex = 0;
        refreshStickers();
        emit gridJumpRequested(Stickers);
        return true;
    }
    default:
        return false;
    }
}

bool CustomEmojiPickerState::canLeave() const
{
    switch (m_currentTab) {
    case Emojis:
        return m_emojiSearchText.isEmpty() && m_emojiCategoryId == u"recent";
    case Stickers:
        return m_stickerSearchText.isEmpty()
            && (m_stickerCategoryViews.isEmpty() || m_stickerCategoryId.isEmpty()
                || m_stickerCategoryId == m_stickerCategoryViews.first().toMap().value("id").toString());
    default:
        return true;
    }
}

void CustomEmojiPickerState::onMediaStateChanged()
{
    setHoveredEmoji({});
    setHoveredSticker({});
    ++m_mediaRevision;
    emit mediaRevisionChanged();
    refreshEmojis();
    refreshStickers();
}

#pragma once

#include "korvel_app_export.h"
#include "utils/app_timer.h"
#include "views/chat/emoji_picker_source.h"
#include "views/chat/picker_cells_model.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;
struct TwemojiItem;

// One category of the emoji strip: the recent list, an academy's custom emoji, or a catalogue
// group.
struct KORVEL_APP_EXPORT EmojiCategoryEntry {
    QString kind; // "recent", "academy" or "unicode"
    QString name;
    AcademyEmojiGroup group;

    QString id() const { return kind == u"recent" ? kind : kind + u':' + name; }
};

// One group of the sticker strip.
struct KORVEL_APP_EXPORT StickerCategoryEntry {
    QString kind; // "recent" or "academy"
    AcademyStickerGroup group;

    QString id() const { return kind == u"recent" ? kind : QStringLiteral("academy:") + QString::number(group.academyId); }
};

// The state the picker's tabs share while it is shown: the current tab, each tab's search
// (typed text, applied query after a pause), category choice and hovered item, the grids' data
// and the media revision that names their data sets. Picks are recorded and reported; the
// owner closes the picker.
class KORVEL_APP_EXPORT CustomEmojiPickerState : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CustomEmojiPickerState)
    Q_PROPERTY(bool reactionMode READ reactionMode WRITE setReactionMode NOTIFY modeChanged)
    Q_PROPERTY(bool stickersEnabled READ stickersEnabled WRITE setStickersEnabled NOTIFY modeChanged)
    Q_PROPERTY(bool gifsEnabled READ gifsEnabled WRITE setGifsEnabled NOTIFY modeChanged)
    Q_PROPERTY(bool showTabBar READ showTabBar NOTIFY modeChanged)
    Q_PROPERTY(int currentTab READ currentTab WRITE setInitialTab NOTIFY currentTabChanged)
    Q_PROPERTY(int mediaRevision READ mediaRevision NOTIFY mediaRevisionChanged)
    // Emoji tab.
    Q_PROPERTY(QString emojiSearchText READ emojiSearchText WRITE setEmojiSearchText NOTIFY emojiSearchTextChanged)
    Q_PROPERTY(QString appliedEmojiQuery READ appliedEmojiQuery NOTIFY emojiViewChanged)
    Q_PROPERTY(int selectedEmojiCategoryIndex READ selectedEmojiCategoryIndex NOTIFY emojiViewChanged)
    Q_PROPERTY(QString selectedEmojiCategoryId READ selectedEmojiCategoryId NOTIFY emojiViewChanged)
    Q_PROPERTY(QVariantList emojiCategories READ emojiCategories NOTIFY emojiViewChanged)
    Q_PROPERTY(PickerCellsModel *emojiItems READ emojiItems CONSTANT)
    Q_PROPERTY(QString emojiGridSignature READ emojiGridSignature NOTIFY emojiViewChanged)
    Q_PROPERTY(QVariantMap hoveredEmoji READ hoveredEmoji NOTIFY hoveredEmojiChanged)
    // Sticker tab.
    Q_PROPERTY(QString stickerSearchText READ stickerSearchText WRITE setStickerSearchText NOTIFY stickerSearchTextChanged)
    Q_PROPERTY(QString appliedStickerQuery READ appliedStickerQuery NOTIFY stickerViewChanged)
    Q_PROPERTY(int selectedStickerCategoryIndex READ selectedStickerCategoryIndex NOTIFY stickerViewChanged)
    Q_PROPERTY(QString selectedStickerCategoryId READ selectedStickerCategoryId NOTIFY stickerViewChanged)
    Q_PROPERTY(QVariantList stickerCategories READ stickerCategories NOTIFY stickerViewChanged)
    Q_PROPERTY(PickerCellsModel *stickerItems READ stickerItems CONSTANT)
    Q_PROPERTY(QString stickerGridSignature READ stickerGridSignature NOTIFY stickerViewChanged)
    Q_PROPERTY(QVariantMap hoveredSticker READ hoveredSticker NOTIFY hoveredStickerChanged)
    Q_PROPERTY(bool gifLoadedOnce MEMBER m_gifLoadedOnce NOTIFY gifLoadedOnceChanged)
    Q_PROPERTY(bool gifLoading MEMBER m_gifLoading NOTIFY gifLoadedOnceChanged)

public:
    enum Tab { Emojis, Stickers, Gifs };
    Q_ENUM(Tab)
    static constexpr int searchDelayMs = 90;

    explicit CustomEmojiPickerState(QObject *parent = nullptr);
    // Reads `source` and listens to nothing: the owner calls onMediaStateChanged.
    CustomEmojiPickerState(EmojiPickerSource source, AppTimer &timer, QObject *parent = nullptr);
    ~CustomEmojiPickerState() override;

    static const QStringList &unicodeCategoryNames();
    static QString categoryDisplayName(const QString &name, const AppLocalizations &t);
    // The emoji text a recent entry stands for as a cell; empty when it is skipped.
    QList<EmojiCategoryEntry> emojiCategoryEntries() const;
    QList<StickerCategoryEntry> stickerCategoryEntries() const;

    bool reactionMode() const { return m_reactionMode; }
    void setReactionMode(bool on);
    bool stickersEnabled() const { return m_stickersEnabled; }
    void setStickersEnabled(bool on);
    bool gifsEnabled() const { return m_gifsEnabled; }
    void setGifsEnabled(bool on);
    bool showTabBar() const { return !m_reactionMode && (m_stickersEnabled || m_gifsEnabled); }
    int currentTab() const { return m_currentTab; }
    void setInitialTab(int tab);
    int mediaRevision() const { return m_mediaRevision; }

    QString emojiSearchText() const { return m_emojiSearchText; }
    void setEmojiSearchText(const QString &text);
    QString appliedEmojiQuery() const { return m_appliedEmojiQuery; }
    int selectedEmojiCategoryIndex() const { return m_emojiCategoryIndex; }
    QString selectedEmojiCategoryId() const { return m_emojiCategoryId; }
    QVariantList emojiCategories() const { return m_emojiCategoryViews; }
    PickerCellsModel *emojiItems() { return &m_emojiItems; }
    QString emojiGridSignature() const;
    QVariantMap hoveredEmoji() const { return m_hoveredEmoji; }

    QString stickerSearchText() const { return m_stickerSearchText; }
    void setStickerSearchText(const QString &text);
    QString appliedStickerQuery() const { return m_appliedStickerQuery; }
    int selectedStickerCategoryIndex() const { return m_stickerCategoryIndex; }
    QString selectedStickerCategoryId() const { return m_stickerCategoryId; }
    QVariantList stickerCategories() const { return m_stickerCategoryViews; }
    PickerCellsModel *stickerItems() { return &m_stickerItems; }
    QString stickerGridSignature() const;
    QVariantMap hoveredSticker() const { return m_hoveredSticker; }

    // A tab button: false when that tab is already shown.
    Q_INVOKABLE bool selectTab(int tab);
    // Undoes the current tab's search or category choice; false when there was nothing to undo.
    Q_INVOKABLE bool unwindSearch();
    // Whether a back request may leave the picker (nothing to undo on the current tab).
    Q_INVOKABLE bool canLeave() const;

    Q_INVOKABLE bool selectEmojiCategory(int index);
    Q_INVOKABLE void previewEmoji(int row);
    Q_INVOKABLE void hoverEmoji(int row, bool hovered);
    Q_INVOKABLE void selectEmoji(int row);

    Q_INVOKABLE bool selectStickerCategory(int index);
    Q_INVOKABLE void previewSticker(int row);
    Q_INVOKABLE void hoverSticker(int row, bool hovered);
    Q_INVOKABLE void selectSticker(int row);

public slots:
    // A recent list or the academy media changed.
    void onMediaStateChanged();

signals:
    void modeChanged();
    void currentTabChanged();
    void mediaRevisionChanged();
    void emojiSearchTextChanged();
    void emojiViewChanged();
    void hoveredEmojiChanged();
    void stickerSearchTextChanged();
    void stickerViewChanged();
    void hoveredStickerChanged();
    void gifLoadedOnceChanged();
    // The tab's grid goes back to its top.
    void gridJumpRequested(int tab);
    // The GIF tab was opened before any page loaded.
    void gifLoadRequested();
    void emojiSelected(const QString &text);
    void stickerSelected(const QVariant &sticker);

private:
    void refreshEmojis();
    void refreshStickers();
    void applyEmojiQuery(const QString &query);
    void applyStickerQuery(const QString &query);
    void setHoveredEmoji(const QVariantMap &info);
    void setHoveredSticker(const QVariantMap &info);
    QList<QVariantMap> recentEmojiRows() const;
    QVariantMap customRow(const CustomEmoji &emoji, const std::optional<QString> &academyName) const;
    static QVariantMap catalogueRow(const TwemojiItem &item);
    static QVariantMap stickerRow(const Sticker &sticker);
    QString academyNameOf(qint64 academyId) const;

    EmojiPickerSource m_source;
    AppTimer *m_timer = nullptr;
    bool m_reactionMode = false;
    bool m_stickersEnabled = false;
    bool m_gifsEnabled = false;
    int m_currentTab = Emojis;
    int m_mediaRevision = 0;
    bool m_gifLoadedOnce = false;
    bool m_gifLoading = false;

    QString m_emojiSearchText;
    QString m_appliedEmojiQuery;
    AppTimer::Id m_emojiTimer = 0;
    int m_emojiCategoryIndex = 0;
    QString m_emojiCategoryId = QStringLiteral("recent");
    QVariantList m_emojiCategoryViews;
    PickerCellsModel m_emojiItems;
    QVariantMap m_hoveredEmoji;

    QString m_stickerSearchText;
    QString m_appliedStickerQuery;
    AppTimer::Id m_stickerTimer = 0;
    int m_stickerCategoryIndex = 0;
    QString m_stickerCategoryId;
    QVariantList m_stickerCategoryViews;
    PickerCellsModel m_stickerItems;
    QVariantMap m_hoveredSticker;
    QList<Sticker> m_shownStickers;
};

#pragma once

#include "utils/app_timer.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

// What one emoji view draws for its input (a Unicode emoji, a shortcode, a custom emoji tag or a
// picture address) and its accessible label. It follows the loaded academy emoji: several
// changes within one frame cause one refresh, and the view updates only when what the input
// resolves to changed. A custom emoji not loaded yet is fetched once per input text.
class AppEmojiModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString emoji READ emoji WRITE setEmoji NOTIFY emojiChanged)
    // "empty", "picture", "text" or "fallback".
    Q_PROPERTY(QString face READ face NOTIFY resolvedChanged)
    Q_PROPERTY(QString text READ text NOTIFY resolvedChanged)
    Q_PROPERTY(QString pictureUrl READ pictureUrl NOTIFY resolvedChanged)
    Q_PROPERTY(QString label READ label NOTIFY resolvedChanged)
    Q_PROPERTY(int rebuilds READ rebuilds NOTIFY resolvedChanged)

public:
    explicit AppEmojiModel(QObject *parent = nullptr);
    ~AppEmojiModel() override;

    QString emoji() const { return m_emoji; }
    void setEmoji(const QString &emoji);
    QString face() const { return m_face; }
    QString text() const { return m_text; }
    QString pictureUrl() const { return m_pictureUrl; }
    QString label() const { return m_label; }
    int rebuilds() const { return m_rebuilds; }
    QString signature() const { return m_signature; }

    Q_INVOKABLE static void clearLabelCache();

signals:
    void emojiChanged();
    void resolvedChanged();

private:
    bool listensForMedia() const;
    void syncListening();
    void onMediaChanged();
    void refreshAfterFrame();
    void resolveCustom();
    QString computeSignature() const;
    void rebuild();

    QString m_emoji;
    QString m_face = QStringLiteral("empty");
    QString m_text;
    QString m_pictureUrl;
    QString m_label;
    int m_rebuilds = 0;
    quint64 m_generation = 0;
    qint64 m_lastFetchedId = 0;
    bool m_resolved = false;
    bool m_frameScheduled = false;
    bool m_listening = false;
    QString m_signature;
    QMetaObject::Connection m_mediaConnection;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

#pragma once

#include "korvel_app_export.h"

#include <QBuffer>
#include <QImage>
#include <QMovie>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

// An animated GIF that shows its first frame (shared between views through the first-frame
// cache) until it may play: when `animate` is set or the surrounding view allows animated
// media (`mediaAllowed`, bound by call tiles). A failed first frame shows nothing here and sets
// `failed`, for the caller's error view, even where it would play.
class KORVEL_APP_EXPORT ControlledGifImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool animate READ animate WRITE setAnimate NOTIFY playingChanged)
    Q_PROPERTY(bool mediaAllowed READ mediaAllowed WRITE setMediaAllowed NOTIFY playingChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(bool hasFirstFrame READ hasFirstFrame NOTIFY stateChanged)
    Q_PROPERTY(int frameNumber READ frameNumber NOTIFY stateChanged)

public:
    explicit ControlledGifImage(QQuickItem *parent = nullptr);
    ~ControlledGifImage() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    bool animate() const { return m_animate; }
    void setAnimate(bool animate);
    bool mediaAllowed() const { return m_mediaAllowed; }
    void setMediaAllowed(bool allowed);
    bool playing() const { return m_animate || m_mediaAllowed; }
    bool failed() const { return m_failed; }
    bool hasFirstFrame() const { return !m_firstFrame.isNull(); }
    int frameNumber() const { return m_movie ? m_movie->currentFrameNumber() : -1; }

    void paint(QPainter *painter) override;

signals:
    void urlChanged();
    void playingChanged();
    void stateChanged();

protected:
    void componentComplete() override;

private:
    void fetchFirstFrame();
    void updatePlayback();

    QString m_url;
    bool m_animate = false;
    bool m_mediaAllowed = false;
    bool m_failed = false;
    bool m_complete = false;
    QImage m_firstFrame;
    QByteArray m_bytes;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QMovie> m_movie;
    quint64 m_generation = 0;
};

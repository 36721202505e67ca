#pragma once

#include "korvel_app_export.h"

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// One still picture from the network, decoded at about the size it is shown (the box's width,
// else its height, times the screen's pixel ratio, unless the caller gives a decode size) and
// shared through the image cache. The URL's query is not part of the cache key. With a corner
// radius it is drawn into a rounded shape (negative: a circle), in every scene graph backend.
class KORVEL_APP_EXPORT AppNetworkImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(Fit fit READ fit WRITE setFit NOTIFY fitChanged)
    Q_PROPERTY(int memCacheWidth READ memCacheWidth WRITE setMemCacheWidth NOTIFY decodeSizeChanged)
    Q_PROPERTY(int memCacheHeight READ memCacheHeight WRITE setMemCacheHeight NOTIFY decodeSizeChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QSize decodedSize READ decodedSize NOTIFY statusChanged)

public:
    enum class Fit { Cover, Contain, Fill };
    Q_ENUM(Fit)
    enum class Status { Empty, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit AppNetworkImage(QQuickItem *parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    Fit fit() const { return m_fit; }
    void setFit(Fit fit);
    int memCacheWidth() const { return m_memCacheWidth; }
    void setMemCacheWidth(int width);
    int memCacheHeight() const { return m_memCacheHeight; }
    void setMemCacheHeight(int height);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    Status status() const { return m_status; }
    QSize decodedSize() const { return m_image.size(); }

    void paint(QPainter *painter) override;
    // Where a picture of `image` size lands in `box` for the fit, centred.
    static QRectF targetRect(const QSizeF &image, const QRectF &box, Fit fit);

signals:
    void urlChanged();
    void fitChanged();
    void decodeSizeChanged();
    void statusChanged();
    void cornerRadiusChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void reload();
    void setStatus(Status status);

    QString m_url;
    Fit m_fit = Fit::Cover;
    int m_memCacheWidth = 0;
    int m_memCacheHeight = 0;
    double m_cornerRadius = 0;
    Status m_status = Status::Empty;
    QImage m_image;
    QSize m_requested;
    quint64 m_generation = 0;
    bool m_complete = false;
};

#pragma once

#include "views/common/painted_face_item.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;

// An academy's 48-pixel tile on the rail, painted in one piece: its picture cut to the tile's
// shape once loaded through the image cache, else the initial on the state's fill. The shape is
// a circle at rest and a rounded square while `active`; shape and fill blend on a change. Faces
// at rest are copied from sprites shared by every tile.
class RailTileFace : public PaintedFaceItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER m_name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString iconUrl MEMBER m_iconUrl WRITE setIconUrl NOTIFY iconUrlChanged)
    Q_PROPERTY(bool isSelected MEMBER m_isSelected WRITE setSelected NOTIFY stateChanged)
    Q_PROPERTY(bool highlighted MEMBER m_highlighted WRITE setHighlighted NOTIFY stateChanged)
    Q_PROPERTY(QString initial READ initial NOTIFY nameChanged)
    Q_PROPERTY(bool pictureShown READ pictureShown NOTIFY pictureShownChanged)
    Q_PROPERTY(double radius READ radius NOTIFY shapeChanged)
    Q_PROPERTY(QColor fill READ fill NOTIFY shapeChanged)

public:
    explicit RailTileFace(QQuickItem *parent = nullptr);

    void setName(const QString &name);
    void setIconUrl(const QString &url);
    void setSelected(bool selected);
    void setHighlighted(bool highlighted);
    QString initial() const { return m_initial; }
    bool pictureShown() const { return !m_picture.isNull(); }
    double radius() const;
    QColor fill() const;

signals:
    void nameChanged();
    void iconUrlChanged();
    void stateChanged();
    void pictureShownChanged();
    void shapeChanged();

protected:
    void componentComplete() override;
    QRectF faceRect() const override { return QRectF(0, 0, width(), height()); }
    Paint facePaint() const override;

private:
    struct Look {
        double radius = 24;
        QColor fill;
        QColor foreground;
    };
    Look restingLook() const;
    void restyle(bool animate);
    void loadPicture();

    QString m_name;
    QString m_initial;
    QString m_iconUrl;
    bool m_isSelected = false;
    bool m_highlighted = false;
    bool m_complete = false;
    QImage m_picture;
    quint64 m_pictureGeneration = 0;
    Look m_from;
    Look m_to;
    double m_progress = 1;
    QVariantAnimation *m_animation = nullptr;
};

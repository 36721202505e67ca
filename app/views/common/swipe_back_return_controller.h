#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The return highlight's shared state: which list item glows (its swipe-back item id, empty for
// none) and how strongly (0 to 1). Each value notifies only when it really changes.
class SwipeBackReturnController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a swipe-back layout")
    Q_PROPERTY(QString activeId READ activeId NOTIFY activeIdChanged)
    Q_PROPERTY(double strength READ strength NOTIFY strengthChanged)
public:
    explicit SwipeBackReturnController(QObject *parent = nullptr) : QObject(parent) {}

    QString activeId() const { return m_activeId; }
    double strength() const { return m_strength; }

    Q_INVOKABLE void activate(const QString &id, double strength);
    // Only while an id is active, and only for a change of more than 0.001.
    Q_INVOKABLE void updateStrength(double strength);
    Q_INVOKABLE void clear();
    // What a list item with this id paints: the strength while its id is the active one, 0 for
    // no id, another id, or a glow too faint to draw (0.005 or less).
    Q_INVOKABLE double strengthFor(const QString &id) const;

signals:
    void activeIdChanged();
    void strengthChanged();

private:
    void setStrength(double strength);

    QString m_activeId;
    double m_strength = 0;
};

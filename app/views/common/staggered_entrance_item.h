#pragma once

#include "config/content_sizing.h"
#include "views/common/staggered_entrance_controller.h"

#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QVariantAnimation;
class EntranceLift;

// The item behind StaggeredItemEntrance: on its first placement it decides whether to enter,
// then fades, lifts (and optionally scales) itself into place. Items that show plainly make no
// controller and no animation, so a list flung far from its start pays nothing for them.
class StaggeredEntranceItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int staggerIndex MEMBER m_index NOTIFY staggerIndexChanged)
    Q_PROPERTY(int duration MEMBER m_duration NOTIFY durationChanged)
    Q_PROPERTY(int step MEMBER m_step NOTIFY stepChanged)
    Q_PROPERTY(int cap MEMBER m_cap NOTIFY capChanged)
    // Start of the slide as a fraction of the item's own size.
    Q_PROPERTY(QPointF beginOffset READ beginOffset WRITE setBeginOffset NOTIFY beginOffsetChanged)
    Q_PROPERTY(double beginScale READ beginScale WRITE setBeginScale NOTIFY beginScaleChanged)
    // Shown through the entrance now (armed, and motion still allowed).
    Q_PROPERTY(bool entering READ entering NOTIFY enteringChanged)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
    // The eased progress of the entrance, 0 to 1.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)

public:
    explicit StaggeredEntranceItem(QQuickItem *parent = nullptr);
    ~StaggeredEntranceItem() override;

    QPointF beginOffset() const { return m_beginOffset; }
    void setBeginOffset(const QPointF &offset);
    double beginScale() const { return m_beginScale; }
    void setBeginScale(double scale);
    bool entering() const;
    bool started() const { return m_controller && m_controller->started(); }
    double progress() const { return m_progress; }

    // How far the nearest enclosing scroll view is from its start (0 without one).
    double scrolledDistance() const;

signals:
    void staggerIndexChanged();
    void durationChanged();
    void stepChanged();
    void capChanged();
    void beginOffsetChanged();
    void beginScaleChanged();
    void enteringChanged();
    void startedChanged();
    void progressChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void start();
    void apply();

    std::unique_ptr<StaggeredEntranceController> m_controller;
    ContentSizing m_contentSizing;
    QVariantAnimation *m_animation = nullptr;
    EntranceLift *m_lift = nullptr;
    int m_index = 0;
    int m_duration = 170;
    int m_step = 14;
    int m_cap = 4;
    QPointF m_beginOffset{0, 0.014};
    double m_beginScale = 1.0;
    double m_progress = 0;
    bool m_entering = false;
};

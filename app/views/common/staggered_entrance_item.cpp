#include "views/common/staggered_entrance_item.h"

#include "config/app_motion.h"
#include "config/motion_policy.h"

#include <QEasingCurve>
#include <QMatrix4x4>
#include <QVariantAnimation>
#include <cmath>

// The slide of an entering item, as a transform so that its position stays its list's.
class EntranceLift : public QQuickTransform {
public:
    using QQuickTransform::QQuickTransform;
    void set(const QPointF &offset)
    {
        if (offset == m_offset)
            return;
        m_offset = offset;
        update();
    }
    void applyTo(QMatrix4x4 *matrix) const override { matrix->translate(float(m_offset.x()), float(m_offset.y())); }

private:
    QPointF m_offset;
};

StaggeredEntranceItem::StaggeredEntranceItem(QQuickItem *parent) : QQuickItem(parent) {}

StaggeredEntranceItem::~StaggeredEntranceItem() = default;

void StaggeredEntranceItem::setBeginOffset(const QPointF &offset)
{
    if (offset == m_beginOffset)
        return;
    m_beginOffset = offset;
    emit beginOffsetChanged();
    apply();
}

void StaggeredEntranceItem::setBeginScale(double scale)
{
    if (qFuzzyCompare(scale, m_beginScale))
        return;
    m_beginScale = scale;
    emit beginScaleChanged();
    apply();
}

bool StaggeredEntranceItem::entering() const
{
    return m_controller && m_controller->armed() && !MotionPolicy::reduceMotion();
}

double StaggeredEntranceItem::scrolledDistance() const
{
    for (const QQuickItem *p = parentItem(); p; p = p->parentItem()) {
        if (p->inherits("QQuickFlickable")) {
            const double dy = p->property("contentY").toDouble() - p->property("originY").toDouble();
            const double dx = p->property("contentX").toDouble() - p->property("originX").toDouble();
            return std::max(std::abs(dx), std::abs(dy));
        }
    }
    return 0;
}

void StaggeredEntranceItem::componentComplete()
{
    QQuickItem::componentComplete();
    const double scrolled = scrolledDistance();
    if (!StaggeredEntranceController::animates(MotionPolicy::reduceMotion(), scrolled))
        return;
    m_controller = std::make_unique<StaggeredEntranceController>();
    m_controller->setIndex(m_index);
    m_controller->setStep(m_step);
    m_controller->setCap(m_cap);
    connect(m_controller.get(), &StaggeredEntranceController::startedChanged, this, [this] {
        emit startedChanged();
        if (started())
            start();
    });
    connect(&MotionPolicy::instance(), &MotionPolicy::reduceMotionChanged, this, &StaggeredEntranceItem::apply);
    m_lift = new EntranceLift(this);
    m_lift->appendToItem(this);
    m_controller->place(scrolled);
    apply();
}

void StaggeredEntranceItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_lift && newGeometry.size() != oldGeometry.size())
        apply();
}

void StaggeredEntranceItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange)
        m_contentSizing.update(this);
}

void StaggeredEntranceItem::start()
{
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setEasingCurve(AppMotion::enterEasing());
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_progress = v.toDouble();
            emit progressChanged();
            apply();
        });
        connect(m_animation, &QVariantAnimation::finished, this, [this] {
            m_progress = 1;
            emit progressChanged();
            apply();
        });
    }
    m_animation->setDuration(std::max(1, MotionPolicy::duration(m_duration)));
    m_animation->start();
}

void StaggeredEntranceItem::apply()
{
    const bool now = entering();
    if (now != m_entering) {
        m_entering = now;
        emit enteringChanged();
    }
    const double t = now ? m_progress : 1.0;
    setOpacity(t);
    setScale(m_beginScale + (1.0 - m_beginScale) * t);
    if (m_lift)
        m_lift->set(QPointF((1 - t) * m_beginOffset.x() * width(), (1 - t) * m_beginOffset.y() * height()));
}

#include "services/native_file_drop_service.h"

#include "config/app_haptics.h"

#include <QVariantMap>
#include <algorithm>
#include <utility>

bool NativeFileDropZoneRegistration::isEligible() const
{
    if (!isMounted || !isMounted())
        return false;
    if (!isEnabled || !isEnabled())
        return false;
    if (isOnCurrentRoute && !isOnCurrentRoute())
        return false;
    const std::optional<QRectF> rect = globalRect ? globalRect() : std::nullopt;
    return rect && rect->width() > 1 && rect->height() > 1;
}

NativeFileDropService &NativeFileDropService::instance()
{
    static NativeFileDropService service;
    return service;
}

NativeFileDropService::Registration NativeFileDropService::registerZone(NativeFileDropZoneRegistration zone)
{
    zone.order = ++m_counter;
    auto registration = std::make_shared<NativeFileDropZoneRegistration>(std::move(zone));
    m_registrations.push_back(registration);
    return registration;
}

void NativeFileDropService::unregisterZone(const Registration &registration)
{
    std::erase(m_registrations, registration);
    if (m_hovered == registration)
        m_hovered.reset();
}

void NativeFileDropService::clearHover()
{
    const Registration previous = std::exchange(m_hovered, nullptr);
    if (previous && previous->onHover)
        previous->onHover(false);
}

NativeFileDropService::Registration NativeFileDropService::resolveTarget(std::optional<QPointF> point) const
{
    std::vector<Registration> eligible;
    for (const Registration &registration : m_registrations) {
        if (registration->isEligible())
            eligible.push_back(registration);
    }
    if (eligible.empty())
        return nullptr;
    if (point) {
        struct DropCandidate {
            Registration registration;
            double area;
        };
        std::vector<DropCandidate> candidates;
        for (const Registration &registration : eligible) {
            const std::optional<QRectF> rect = registration->globalRect();
            if (!rect)
                continue;
            // Left and top edges inside, right and bottom outside.
            if (point->x() >= rect->left() && point->x() < rect->right() && point->y() >= rect->top()
                && point->y() < rect->bottom())
                candidates.push_back({registration, rect->width() * rect->height()});
        }
        if (!candidates.empty()) {
            std::stable_sort(candidates.begin(), candidates.end(), [](const DropCandidate &a, const DropCandidate &b) {
                if (a.area != b.area)
                    return a.area < b.area;
                return a.registration->order > b.registration->order;
            });
            return candidates.front().registration;
        }
    }
    return eligible.size() == 1 ? eligible.front() : nullptr;
}

void NativeFileDropService::handleNativeDropEvent(const QVariant &event)
{
    if (event.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = event.toMap();
    const QVariant typeValue = map.value(QStringLiteral("type"));
    if (!typeValue.isValid() || typeValue.isNull())
        return;
    const QString type = typeValue.toString();
    const QVariant x = map.value(QStringLiteral("x"));
    const QVariant y = map.value(QStringLiteral("y"));
    const auto isNumber = [](const QVariant &value) {
        switch (value.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Double: case QMetaType::Float: case QMetaType::Long: case QMetaType::ULong:
            return true;
        default:
            return false;
        }
    };
    std::optional<QPointF> point;
    if (isNumber(x) && isNumber(y))
        point = QPointF(x.toDouble(), y.toDouble());

    if (type == QLatin1String("enter") || type == QLatin1String("update")) {
        const Registration target = resolveTarget(point);
        if (target == m_hovered)
            return;
        const Registration previous = std::exchange(m_hovered, target);
        if (previous && previous->onHover)
            previous->onHover(false);
        if (target && target->onHover)
            target->onHover(true);
    } else if (type == QLatin1String("leave")) {
        clearHover();
    } else if (type == QLatin1String("drop")) {
        Registration target = resolveTarget(point);
        if (!target)
            target = m_hovered;
        clearHover();
        // The zone is checked again now: a zone that was disposed, covered or disabled while
        // the drag went on receives nothing.
        if (!target || !target->isEligible())
            return;
        const QVariant pathsValue = map.value(QStringLiteral("paths"));
        if (pathsValue.typeId() != QMetaType::QVariantList && pathsValue.typeId() != QMetaType::QStringList)
            return;
        QStringList files;
        for (const QVariant &entry : pathsValue.toList()) {
            const QString path = entry.toString();
            if (!path.isEmpty())
                files.append(path);
        }
        if (files.isEmpty())
            return;
        AppHaptics::selection();
        if (target->onDrop)
            target->onDrop(files);
    }
}

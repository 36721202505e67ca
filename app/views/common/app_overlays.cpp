#include "views/common/app_overlays.h"

#include "views/common/app_dialog.h"
#include "views/common/overlay_host.h"

int AppOverlays::open(QObject *context, const QUrl &component, const QVariantMap &properties, const QJSValue &callback)
{
    return ModalPresenting::startWithCallback(this, context, component, properties, callback);
}

bool AppOverlays::finish(QObject *context, int id, const QVariant &result)
{
    OverlayHost *host = OverlayHost::forContext(context);
    const QVariant plain = result.metaType() == QMetaType::fromType<QJSValue>() ? result.value<QJSValue>().toVariant() : result;
    return host && id > 0 && host->finish(OverlayHost::Id(id), plain);
}

bool AppOverlays::dismiss(QObject *context, int id)
{
    OverlayHost *host = OverlayHost::forContext(context);
    return host && id > 0 && host->dismiss(OverlayHost::Id(id));
}

void AppOverlays::dismissAll(QObject *context)
{
    if (OverlayHost *host = OverlayHost::forContext(context))
        host->dismissAll();
}

int AppOverlays::openCount(QObject *context) const
{
    const OverlayHost *host = OverlayHost::forContext(context);
    return host ? host->openCount() : 0;
}

QObject *AppOverlays::overlay(QObject *context, int id) const
{
    const OverlayHost *host = OverlayHost::forContext(context);
    return host && id > 0 ? host->object(OverlayHost::Id(id)) : nullptr;
}

#include "views/chat/academy_preview_sheet_stand_in.h"

#include <QDebug>

QStringList &AcademyPreviewSheetStandIn::recorded()
{
    static QStringList ids;
    return ids;
}

void AcademyPreviewSheetStandIn::showById(QObject *, const QString &academyId)
{
    recorded().append(academyId);
    qDebug().noquote() << "[AcademyPreviewSheetStandIn] showById" << academyId;
    emit shown(academyId);
}

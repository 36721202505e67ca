#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>
#include <qcorotask.h>

// Asks before a risky downloaded file opens: a dialog on wide windows (a tap outside dismisses
// it, Escape answers no), a bottom sheet where windows use sheets. True opens the file; false
// and nothing (dismissed) leave it closed.
class FileSecurityWarningDialog {
public:
    static const QUrl &viewUrl();

    static QCoro::Task<std::optional<bool>> show(QPointer<QObject> context, QString fileName);

    // The route and its properties for a window of that size (public for tests).
    static std::pair<QUrl, QVariantMap> route(const QString &fileName, double windowWidth, double windowHeight);
};

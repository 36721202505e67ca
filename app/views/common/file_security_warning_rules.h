#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;

// The file security question: which extension it names and how its two buttons stand.
class FileSecurityWarningRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr double kSideBySideMinWidth = 280.0;

    // Lower-cased text after the last "." of the name without its query; empty when none.
    Q_INVOKABLE static QString extensionOf(const QString &fileName);
    // The description in the current language, built on "file" when there is no extension.
    static QString describe(const QString &fileName, const AppLocalizations &l10n);
    Q_INVOKABLE static QString description(const QString &fileName);
    Q_INVOKABLE static bool buttonsSideBySide(double availableWidth) { return availableWidth >= kSideBySideMinWidth; }
};

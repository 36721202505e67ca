// QML texts follow the language: every binding that reads L10n.t re-evaluates.
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

TEST(L10nQml, BindingsFollowTheLanguage)
{
    AppLocalizations::load(QStringLiteral("uz"));
    QQmlEngine engine;
    engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Korvel
        QtObject {
            property string getter: L10n.t.cancel
            property string counted: L10n.t.memberCount(22)
            property string language: L10n.language
        })",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << qPrintable(component.errorString());
    EXPECT_EQ(object->property("getter").toString(), QStringLiteral("Bekor qilish"));
    EXPECT_EQ(object->property("counted").toString(), QStringLiteral("22 ta a'zo"));

    QSignalSpy changed(L10n::instance(), &L10n::languageChanged);
    AppLocalizations::load(QStringLiteral("ru_RU"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(object->property("getter").toString(), QStringLiteral("Отмена"));
    EXPECT_EQ(object->property("counted").toString(), QStringLiteral("22 участника"));
    EXPECT_EQ(object->property("language").toString(), QStringLiteral("ru"));

    // Setting the language from QML loads the table for C++ as well.
    L10n::instance()->setLanguage(QStringLiteral("en"));
    EXPECT_EQ(object->property("getter").toString(), QStringLiteral("Cancel"));
    EXPECT_EQ(AppLocalizations::current().localeName(), QStringLiteral("en"));
    AppLocalizations::load(QStringLiteral("en")); // no change, no signal
    EXPECT_EQ(changed.count(), 2);

    AppLocalizations::load(QStringLiteral("uz"));
}

#include "views/common/scoped_listenable_builder.h"
#include "views/common/shared_academies_rules.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
Academy sharedAcademy(qint64 id, const QString &name = QString())
{
    Academy a;
    a.id = id;
    a.name = name;
    return a;
}

QList<qint64> sharedAcademyIds(const QList<Academy> &list)
{
    QList<qint64> ids;
    for (const Academy &a : list)
        ids << a.id;
    return ids;
}

// A store that notifies on every change, like the app's providers.
class ScopedBuilderTestStore : public QObject {
    Q_OBJECT
public:
    int count = 0;
    void bump() { emit changed(); }
signals:
    void changed();
};
} // namespace

TEST(SharedAcademiesRules, UniqueInOrderAndFoldedToThree)
{
    const QList<Academy> input{sharedAcademy(1), sharedAcademy(2), sharedAcademy(1), sharedAcademy(3)};
    const QList<Academy> unique = SharedAcademiesRules::uniqueAcademies(input);
    EXPECT_EQ(sharedAcademyIds(unique), (QList<qint64>{1, 2, 3}));
    EXPECT_FALSE(SharedAcademiesRules::hasToggle(3));
    EXPECT_TRUE(SharedAcademiesRules::hasToggle(4));
    const QList<Academy> four = SharedAcademiesRules::uniqueAcademies({sharedAcademy(1), sharedAcademy(2), sharedAcademy(3), sharedAcademy(4)});
    EXPECT_EQ(sharedAcademyIds(SharedAcademiesRules::shown(four, false)), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(sharedAcademyIds(SharedAcademiesRules::shown(four, true)), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_TRUE(SharedAcademiesRules::uniqueAcademies({}).isEmpty());
    EXPECT_EQ(SharedAcademiesRules::tileLetter(QString()), QStringLiteral("?"));
    EXPECT_EQ(SharedAcademiesRules::tileLetter(QStringLiteral("école")), QStringLiteral("É"));
}

TEST(ScopedListenableBuilder, NotifiesOnlyWhenTheDerivedValueChanges)
{
    ScopedBuilderTestStore store;
    ScopedListenableBuilder scope;
    scope.setSelector([&store] { return QVariant(store.count); });
    scope.setSource(&store);
    QSignalSpy spy(&scope, &ScopedListenableBuilder::valueChanged);
    for (int i = 0; i < 10; ++i)
        store.bump();
    EXPECT_EQ(spy.count(), 0) << "ten notifications, same value: no rebuild";
    store.count = 3;
    store.bump();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(scope.value().toInt(), 3);
    // Compared by value: an equal list is no change.
    scope.setSelector([&store] { return QVariant(QStringList{QStringLiteral("a"), QString::number(store.count)}); });
    spy.clear();
    store.bump();
    EXPECT_EQ(spy.count(), 0);
}

TEST(ScopedListenableBuilder, ANewSourceStopsReactionsToTheOldOne)
{
    ScopedBuilderTestStore first, second;
    ScopedListenableBuilder scope;
    ScopedBuilderTestStore *current = &first;
    scope.setSelector([&current] { return QVariant(current->count); });
    scope.setSource(&first);
    current = &second;
    second.count = 5;
    scope.setSource(&second);
    EXPECT_EQ(scope.value().toInt(), 5) << "derived again with the new source";
    QSignalSpy spy(&scope, &ScopedListenableBuilder::valueChanged);
    current = &first; // would change the value if the old source still reached the scope
    first.count = 9;
    first.bump();
    EXPECT_EQ(spy.count(), 0);
}

TEST(ScopedListenableBuilder, NotificationsAfterTheScopeIsGoneDoNothing)
{
    ScopedBuilderTestStore store;
    int selects = 0;
    {
        ScopedListenableBuilder scope;
        scope.setSelector([&selects] { return QVariant(++selects); });
        scope.setSource(&store);
    }
    const int before = selects;
    store.bump();
    EXPECT_EQ(selects, before);
}

#include "shared_academies_test.moc"
